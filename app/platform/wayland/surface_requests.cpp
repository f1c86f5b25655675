// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "surface_requests.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wayland {

namespace {

// Never defined here: only pointers to these pass between the looked-up functions.
struct wl_proxy;
struct wl_display;
struct wl_event_queue;

// libwayland's descriptions of an interface and its messages, as its
// header declares them: the requests are marshalled and the events read by
// their signatures.
struct wl_interface;
// In a signature, a leading number is the version that brought the message, "?" allows null, and
// each letter is one argument: n new object, o object, s string, u unsigned, a array. The types
// array has one entry per argument, null where no interface is named.
struct wl_message {
  const char* name;
  const char* signature;
  const wl_interface** types;
};
// libwayland reads these structures through pointers, so the order and types of the fields must
// stay as its own header has them.
struct wl_interface {
  const char* name;
  int version;
  int method_count;
  const wl_message* methods;
  int event_count;
  const wl_message* events;
};

// Qt's Wayland plug-in loads these libraries; they are looked up, not
// linked, so that the program starts on X11 without them.
struct WaylandCalls {
  using NativeResource = void* (*)(void* nativeInterface, const QByteArray& resource, QWindow* window);
  using IntegrationResource = void* (*)(void* nativeInterface, const QByteArray& resource);
  using Marshal = wl_proxy* (*)(wl_proxy* proxy, std::uint32_t opcode, const wl_interface* interface,
                                std::uint32_t version, std::uint32_t flags, ...);
  using Version = std::uint32_t (*)(wl_proxy* proxy);
  // Both are member functions of Qt's class, called as plain functions: the object goes in as the
  // first argument, in the place of this.
  NativeResource nativeResourceForWindow = nullptr;
  IntegrationResource nativeResourceForIntegration = nullptr;
  Marshal marshalFlags = nullptr;
  Version proxyVersion = nullptr;
  wl_event_queue* (*createQueue)(wl_display*) = nullptr;
  void (*destroyQueue)(wl_event_queue*) = nullptr;
  void* (*createWrapper)(void*) = nullptr;
  void (*destroyWrapper)(void*) = nullptr;
  void (*setQueue)(wl_proxy*, wl_event_queue*) = nullptr;
  int (*addListener)(wl_proxy*, void (**)(), void*) = nullptr;
  void (*destroyProxy)(wl_proxy*) = nullptr;
  int (*roundtripQueue)(wl_display*, wl_event_queue*) = nullptr;
  const wl_interface* registryInterface = nullptr;

  static const WaylandCalls& Get() {
    // Looked up once and kept for the process, failures included. A first call before Qt has
    // loaded its plug-in would leave every pointer null for good; objectOf therefore checks the
    // platform name first.
    static const WaylandCalls calls = [] {
      WaylandCalls found;
      // RTLD_NOLOAD yields a handle only for a library that is already in the process. The handles
      // are not closed, so the pointers found stay valid.
      void* qtClient = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
      void* client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
      if (!qtClient || !client) return found;
      // QtWaylandClient::QWaylandNativeInterface::nativeResourceForWindow, ...ForIntegration
      lookUp(qtClient, "_ZN15QtWaylandClient23QWaylandNativeInterface23nativeResourceForWindowERK10QByteArrayP7QWindow",
             found.nativeResourceForWindow);
      lookUp(qtClient, "_ZN15QtWaylandClient23QWaylandNativeInterface28nativeResourceForIntegrationERK10QByteArray",
             found.nativeResourceForIntegration);
      lookUp(client, "wl_proxy_marshal_flags", found.marshalFlags);
      lookUp(client, "wl_proxy_get_version", found.proxyVersion);
      lookUp(client, "wl_display_create_queue", found.createQueue);
      lookUp(client, "wl_event_queue_destroy", found.destroyQueue);
      lookUp(client, "wl_proxy_create_wrapper", found.createWrapper);
      lookUp(client, "wl_proxy_wrapper_destroy", found.destroyWrapper);
      lookUp(client, "wl_proxy_set_queue", found.setQueue);
      lookUp(client, "wl_proxy_add_listener", found.addListener);
      lookUp(client, "wl_proxy_destroy", found.destroyProxy);
      lookUp(client, "wl_display_roundtrip_queue", found.roundtripQueue);
      found.registryInterface = static_cast<const wl_interface*>(dlsym(client, "wl_registry_interface"));
      return found;
    }();
    return calls;
  }

  // Whatever the registry needs besides the requests on Qt's objects.
  bool reachesRegistry() const {
    // marshalFlags and proxyVersion are not tested here, though gtkShell uses them: objectOf has
    // tested both by the time ModalMark::Set calls it.
    return nativeResourceForIntegration && createQueue && destroyQueue && createWrapper && destroyWrapper &&
           setQueue && addListener && destroyProxy && roundtripQueue && registryInterface;
  }

 private:
  template <typename Function>
  static void lookUp(void* library, const char* name, Function& function) {
    // A missing symbol leaves the pointer null, which the callers must test before use.
    function = reinterpret_cast<Function>(dlsym(library, name));
  }
};

// The requests' opcodes.
constexpr std::uint32_t kToplevelSetMaxSize = 7, kSurfaceAttach = 1, kSurfaceCommit = 6;
constexpr std::uint32_t kDisplayGetRegistry = 1, kRegistryBind = 0;
// An opcode is the request's index in its interface's table below: set_modal is entry 1 and
// release entry 5 of kGtkSurfaceRequests. Reordering a table would send a different request.
constexpr std::uint32_t kGtkShellGetGtkSurface = 0, kGtkSurfaceSetModal = 1, kGtkSurfaceRelease = 5;
// Flag for marshalFlags: the proxy is destroyed together with the sending of the request.
constexpr std::uint32_t kMarshalDestroy = 1;
// gtk_surface1.release, the request that ends the object, came with
// version 4; later versions add nothing used here.
constexpr int kGtkShellVersion = 4;
constexpr std::uint32_t kGtkSurfaceReleaseSince = 4;

// GTK's shell protocol (gtk_shell1 and its gtk_surface1), as far as this
// program speaks it: every message up to version 4, so that each event the
// compositor sends is read (and left unhandled).
extern const wl_interface kGtkSurfaceInterface;
// Six null entries, enough for the longest signature here, the six strings of set_dbus_properties.
const wl_interface* kNoTypes[6] = {};
// For "no": the new object is a gtk_surface1; the surface argument names no interface.
const wl_interface* kGetGtkSurfaceTypes[2] = {&kGtkSurfaceInterface, nullptr};
const wl_message kGtkShellRequests[] = {
    {"get_gtk_surface", "no", kGetGtkSurfaceTypes},
    {"set_startup_id", "?s", kNoTypes},
    {"system_bell", "?o", kNoTypes},
    {"notify_launch", "3s", kNoTypes},
};
const wl_message kGtkShellEvents[] = {{"capabilities", "u", kNoTypes}};
// The counts 4 and 1 must match the lengths of the two tables, since libwayland has no other way
// to know them.
const wl_interface kGtkShellInterface = {"gtk_shell1", kGtkShellVersion, 4, kGtkShellRequests, 1, kGtkShellEvents};
const wl_message kGtkSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
    {"present", "u", kNoTypes},
    {"request_focus", "3?s", kNoTypes},
    {"release", "4", kNoTypes},
};
const wl_message kGtkSurfaceEvents[] = {
    {"configure", "a", kNoTypes},
    {"configure_edges", "2a", kNoTypes},
};
const wl_interface kGtkSurfaceInterface = {"gtk_surface1", kGtkShellVersion, 6, kGtkSurfaceRequests, 2,
                                           kGtkSurfaceEvents};

// The window's object of Qt's that the resource names ("xdg_toplevel",
// "surface"); null off Wayland and before the window has it.
wl_proxy* objectOf(QWindow* window, const char* resource) {
  // The prefix also matches variants of the platform name such as "wayland-egl".
  if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  const WaylandCalls& calls = WaylandCalls::Get();
  if (!calls.nativeResourceForWindow || !calls.marshalFlags || !calls.proxyVersion) return nullptr;
  void* nativeInterface = QGuiApplication::platformNativeInterface();
  if (!nativeInterface) return nullptr;
  return static_cast<wl_proxy*>(calls.nativeResourceForWindow(nativeInterface, resource, window));
}

// The compositor's gtk_shell1, bound once on a queue of the program's own
// (Qt's thread that reads the connection serves every queue) and then handed
// to Qt's default queue, where its events find no listener and are dropped.
// Null where the compositor offers none.
wl_proxy* gtkShell() {
  // Runs at the first call only, and its result stands, null included: a failed attempt is not
  // repeated.
  static wl_proxy* const shell = []() -> wl_proxy* {
    const WaylandCalls& calls = WaylandCalls::Get();
    if (!calls.reachesRegistry()) return nullptr;
    void* nativeInterface = QGuiApplication::platformNativeInterface();
    if (!nativeInterface) return nullptr;
    auto* display =
        static_cast<wl_display*>(calls.nativeResourceForIntegration(nativeInterface, QByteArrayLiteral("wl_display")));
    if (!display) return nullptr;
    struct Found {
      const WaylandCalls* calls;
      wl_proxy* shell = nullptr;
    } found{&calls};
    using Global = void (*)(void*, wl_proxy*, std::uint32_t, const char*, std::uint32_t);
    using GlobalRemove = void (*)(void*, wl_proxy*, std::uint32_t);
    // Called during the round trip below for each global the compositor announces; the first
    // gtk_shell1 is bound, the rest are passed over.
    Global global = [](void* data, wl_proxy* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
      auto* search = static_cast<Found*>(data);
      if (search->shell || std::strcmp(interface, kGtkShellInterface.name) != 0) return;
      // Binding above the offered version is a protocol error, and above 4 the tables here would
      // not describe the messages. An offer of 6 binds 4; an offer of 3 binds 3, and
      // ModalMark::Clear then goes without release.
      const std::uint32_t bound = std::min(version, static_cast<std::uint32_t>(kGtkShellVersion));
      // The arguments after the flags follow the bind request: the global's name, the interface
      // name, the version, and a null holding the place of the new object.
      search->shell = search->calls->marshalFlags(registry, kRegistryBind, &kGtkShellInterface, bound, 0, name,
                                                  kGtkShellInterface.name, bound, nullptr);
      // The new proxy inherits the registry's queue, which is destroyed below; a null queue means
      // the default one.
      if (search->shell) search->calls->setQueue(search->shell, nullptr);
    };
    // The listener needs a function for each registry event, even one that is of no interest here.
    GlobalRemove globalRemove = [](void*, wl_proxy*, std::uint32_t) {};
    // The registry, and with it the listener, ends before this does.
    void (*listener[2])() = {reinterpret_cast<void (*)()>(global), reinterpret_cast<void (*)()>(globalRemove)};
    // With a separate queue the round trip dispatches the registry's events alone and runs none of
    // Qt's handlers.
    wl_event_queue* queue = calls.createQueue(display);
    if (!queue) return nullptr;
    // The queue is set on a wrapper because setting it on the display itself would affect Qt's use
    // of it. The registry inherits the wrapper's queue from its creation, so none of its events
    // can reach the default queue.
    auto* wrapper = static_cast<wl_proxy*>(calls.createWrapper(display));
    if (!wrapper) {
      calls.destroyQueue(queue);
      return nullptr;
    }
    calls.setQueue(wrapper, queue);
    wl_proxy* registry = calls.marshalFlags(wrapper, kDisplayGetRegistry, calls.registryInterface,
                                            calls.proxyVersion(wrapper), 0, nullptr);
    if (registry) {
      // The listener must be in place before the round trip, as events dispatched without one are
      // lost.
      calls.addListener(registry, listener, &found);
      // Blocks until the compositor has answered, by which time it has announced its globals and
      // the search is complete.
      calls.roundtripQueue(display, queue);
      calls.destroyProxy(registry);
    }
    // The queue goes last, once the registry and the wrapper that use it are gone.
    calls.destroyWrapper(wrapper);
    calls.destroyQueue(queue);
    return found.shell;
  }();
  return shell;
}

}  // namespace

// The limit is pending state that takes effect at the surface's next commit, which is not sent
// here.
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
  // A null buffer at offset 0, 0. The attach alone changes nothing on screen; the commit after it
  // applies it and unmaps the surface.
  calls.marshalFlags(surface, kSurfaceAttach, nullptr, version, 0, nullptr, 0, 0);
  calls.marshalFlags(surface, kSurfaceCommit, nullptr, version, 0);
}

// Does nothing while a mark is held, so a window gets one gtk_surface1 at a time. Where the window
// lacks its surface or toplevel nothing is recorded, and a later call can try again.
void ModalMark::Set(QWindow* window) {
  if (gtkSurface_) return;
  wl_proxy* surface = objectOf(window, "surface");
  if (!surface || !objectOf(window, "xdg_toplevel")) return;
  wl_proxy* shell = gtkShell();
  if (!shell) return;
  const WaylandCalls& calls = WaylandCalls::Get();
  // The null holds the place of the new object, and the surface follows. The object takes the
  // shell's version, which Clear reads back from it.
  wl_proxy* gtkSurface = calls.marshalFlags(shell, kGtkShellGetGtkSurface, &kGtkSurfaceInterface,
                                            calls.proxyVersion(shell), 0, nullptr, surface);
  if (!gtkSurface) return;
  calls.marshalFlags(gtkSurface, kGtkSurfaceSetModal, nullptr, calls.proxyVersion(gtkSurface), 0);
  gtkSurface_ = gtkSurface;
}

void ModalMark::Clear() {
  auto* gtkSurface = static_cast<wl_proxy*>(gtkSurface_);
  if (!gtkSurface) return;
  // Emptied first, so that a second Clear does nothing and Set can mark a window again.
  gtkSurface_ = nullptr;
  const WaylandCalls& calls = WaylandCalls::Get();
  const std::uint32_t version = calls.proxyVersion(gtkSurface);
  // Below version 4 there is no request to end the object, so only the program's own proxy is
  // destroyed. From 4 on, release tells the compositor and the flag destroys the proxy in the same
  // call; a separate destroyProxy would free it twice.
  if (version >= kGtkSurfaceReleaseSince) {
    calls.marshalFlags(gtkSurface, kGtkSurfaceRelease, nullptr, version, kMarshalDestroy);
  } else {
    calls.destroyProxy(gtkSurface);
  }
}

}  // namespace wayland
