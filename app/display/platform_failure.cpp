// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "platform_failure.h"

#include <QMessageLogger>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "display_choice.h"

namespace {

// Holds back Qt's log messages between watch and release, and turns a fatal one into a single line
// on stderr and exit status 1. watch installs handle, which queues each non-fatal message under
// the lock and notes whether the plug-in was missing, a fact that Reason needs when the fatal text
// arrives later. release puts the previous handler back and then logs the queue through it.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

std::string failureLine;
std::string pluginPackage;
// Qt logs from its event reader thread too.
std::mutex heldLock;
std::vector<HeldMessage> held;
bool pluginNotFound = false;
QtMessageHandler previous = nullptr;
bool watching = false;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::mutex> lock(heldLock);
  if (type == QtFatalMsg) {
    // The messages held so far are not printed on this path. _Exit runs no destructors or exit
    // handlers and need not flush streams, hence the explicit flush.
    const std::string reason = PlatformFailure::Reason(text.toStdString(), pluginNotFound, pluginPackage);
    const std::string line = failureLine + (reason.empty() ? "" : ": " + reason) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) pluginNotFound = true;
  // The context's pointers need not outlive the call, so the category is copied.
  held.push_back({type, context.category ? context.category : "", text});
}

}  // namespace

std::string PlatformFailure::Reason(const std::string& fatalText, bool notFound, const std::string& package) {
  if (fatalText.find("no Qt platform plugin could be initialized") != std::string::npos) {
    if (!notFound) return "";
    return package.empty() ? "no such plug-in" : "no such plug-in (it comes with the package " + package + ")";
  }
  // Without a line break find gives npos, and substr then takes the whole text.
  return PrintableText(fatalText.substr(0, fatalText.find('\n')), 100);
}

void PlatformFailure::watch(const std::string& line, const std::string& package) {
  failureLine = line;
  pluginPackage = package;
  previous = qInstallMessageHandler(handle);
  watching = true;
}

void PlatformFailure::release() {
  if (!watching) return;
  watching = false;
  // Must come before the replay, or the messages would land in the queue again.
  qInstallMessageHandler(previous);
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard<std::mutex> lock(heldLock);
    // Emptied by a swap, so that the lock is not held while other handlers run.
    messages.swap(held);
  }
  for (const HeldMessage& m : messages) {
    const QMessageLogger logger(nullptr, 0, nullptr, m.category.empty() ? "default" : m.category.c_str());
    switch (m.type) {
      case QtDebugMsg: logger.debug("%s", qUtf8Printable(m.text)); break;
      case QtInfoMsg: logger.info("%s", qUtf8Printable(m.text)); break;
      case QtWarningMsg: logger.warning("%s", qUtf8Printable(m.text)); break;
      default: logger.critical("%s", qUtf8Printable(m.text)); break;
    }
  }
}
