// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "start_deadline.h"

#if !defined(_WIN32)
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// Two buffers: the signal handler reads the one not being written.
char lines[2][512];
std::size_t lengths[2];
volatile sig_atomic_t current = 0;

// Runs as a signal handler, so it keeps to write and _exit, which are async-signal-safe; stdio and
// exit are not.
void expired(int) {
  const int i = current;
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, lines[i], lengths[i]);
  ::_exit(1);
}

}  // namespace

void StartDeadline::arm(const std::string& line) {
  ::alarm(0);
  const int next = 1 - current;
  // Leaves a byte for the line break: at most 511 characters of the line are kept, 512 bytes in
  // all.
  lengths[next] = std::min(line.size(), sizeof lines[next] - 1);
  std::memcpy(lines[next], line.data(), lengths[next]);
  lines[next][lengths[next]++] = '\n';
  // Switched only once the new line is complete, so the handler never reads a half-written one.
  current = next;
  struct sigaction action{};
  action.sa_handler = expired;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  ::alarm(kSeconds);
}

void StartDeadline::disarm() {
  ::alarm(0);
  ::signal(SIGALRM, SIG_DFL);
}

#else

void StartDeadline::arm(const std::string&) {}
void StartDeadline::disarm() {}

#endif
