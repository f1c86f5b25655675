// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "surface_requests.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <cstdint>

namespace wayland {

namespace {

struct wl_proxy;

// Qt's Wayland plug-in loads these libraries; they are looked up, not
// linked, so that the program starts on X11 without them.
struct WaylandCalls {
  using NativeResource = void* (*)(void* nativeInterface, const QByteArray& resource, QWindow* window);
  using Marshal = wl_proxy* (*)(wl_proxy* proxy, std::uint32_t opcode, const void* interface, std::uint32_t version,
                                std::uint32_t flags, ...);
  using Version = std::uint32_t (*)(wl_proxy* proxy);
  NativeResource nativeResourceForWindow = nullptr;
  Marshal marshalFlags = nullptr;
  Version proxyVersion = nullptr;

  static const WaylandCalls& Get() {
    static const WaylandCalls calls = [] {
      WaylandCalls found;
      void* qtClient = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
      void* client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
      if (!qtClient || !client) return found;
      // QtWaylandClient::QWaylandNativeInterface::nativeResourceForWindow
      found.nativeResourceForWindow = reinterpret_cast<NativeResource>(
          dlsym(qtClient, "_ZN15QtWaylandClient23QWaylandNativeInterface23nativeResourceForWindowERK10QByteArrayP7QWindow"));
      found.marshalFlags = reinterpret_cast<Marshal>(dlsym(client, "wl_proxy_marshal_flags"));
      found.proxyVersion = reinterpret_cast<Version>(dlsym(client, "wl_proxy_get_version"));
      return found;
    }();
    return calls;
  }
};

// The requests' opcodes.
constexpr std::uint32_t kToplevelSetMaxSize = 7, kSurfaceAttach = 1, kSurfaceCommit = 6;

// The window's object of Qt's that the resource names ("xdg_toplevel",
// "surface"); null off Wayland and before the window has it.
wl_proxy* objectOf(QWindow* window, const char* resource) {
  if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  const WaylandCalls& calls = WaylandCalls::Get();
  if (!calls.nativeResourceForWindow || !calls.marshalFlags || !calls.proxyVersion) return nullptr;
  void* nativeInterface = QGuiApplication::platformNativeInterface();
  if (!nativeInterface) return nullptr;
  return static_cast<wl_proxy*>(calls.nativeResourceForWindow(nativeInterface, resource, window));
}

}  // namespace

void SetToplevelMaximumSize(QWindow* window, QSize size) {
  wl_proxy* toplevel = objectOf(window, "xdg_toplevel");
  if (!toplevel) return;
  const WaylandCalls& calls = WaylandCalls::Get();
  calls.marshalFlags(toplevel, kToplevelSetMaxSize, nullptr, calls.proxyVersion(toplevel), 0, size.width(),
                     size.height());
}

void UnmapSurface(QWindow* window) {
  wl_proxy* surface = objectOf(window, "surface");
  if (!surface) return;
  const WaylandCalls& calls = WaylandCalls::Get();
  const std::uint32_t version = calls.proxyVersion(surface);
  calls.marshalFlags(surface, kSurfaceAttach, nullptr, version, 0, nullptr, 0, 0);
  calls.marshalFlags(surface, kSurfaceCommit, nullptr, version, 0);
}

}  // namespace wayland
