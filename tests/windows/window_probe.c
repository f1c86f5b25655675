// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A small Win32 probe for the Windows smoke test under wine: reads what
// Windows' shell sees of the program's windows, reads the manifest resource
// of an executable, and starts a program the way a shortcut with a "Run"
// setting does.
//
//   window_probe window TITLE        one line per visible top-level window
//                                    with that title: styles, owner, state,
//                                    whether it is the foreground window, and
//                                    the process that started its process
//                                    and the elevation of its own
//   window_probe controls TITLE      one line per control of that window: its
//                                    class, check state and text
//   window_probe manifest EXE        the text of EXE's manifest (RT_MANIFEST 1)
//   window_probe launch SHOW EXE     starts EXE with the show command SHOW
//                                    (3 maximised, 7 minimised, inactive)
//   window_probe show TITLE SHOW     ShowWindow(SHOW) on that window
//   window_probe run COMMAND         runs the command line as it is (no
//                                    quotes added) and exits with its status
//   window_probe process NAME        exits with 0 while a process of that
//                                    executable name runs, else with 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <tlhelp32.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

struct search {
  const wchar_t* title;
  HWND found[16];
  int count;
};

static BOOL CALLBACK collect(HWND window, LPARAM data) {
  struct search* search = (struct search*)data;
  wchar_t title[256];
  if (!IsWindowVisible(window)) return TRUE;
  if (GetWindowTextW(window, title, 256) <= 0 || wcscmp(title, search->title) != 0) return TRUE;
  if (search->count < 16) search->found[search->count++] = window;
  return TRUE;
}

static int find_windows(const wchar_t* title, struct search* search) {
  search->title = title;
  search->count = 0;
  EnumWindows(collect, (LPARAM)search);
  return search->count;
}

// The executable name of a process and the id of the process that created it.
static void process_of(DWORD id, wchar_t* name, size_t size, DWORD* parent) {
  PROCESSENTRY32W entry = {.dwSize = sizeof entry};
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  wcscpy(name, L"?");
  *parent = 0;
  if (snapshot == INVALID_HANDLE_VALUE) return;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID != id) continue;
    wcsncpy(name, entry.szExeFile, size - 1);
    name[size - 1] = 0;
    *parent = entry.th32ParentProcessID;
    break;
  }
  CloseHandle(snapshot);
}

// "full" for a process with an elevated administrator token, "limited" for
// one with the filtered token of the same user, "default" without a split
// token (no UAC).
static const wchar_t* elevation_of(DWORD id) {
  const wchar_t* result = L"?";
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  HANDLE token = NULL;
  if (process && OpenProcessToken(process, TOKEN_QUERY, &token)) {
    TOKEN_ELEVATION_TYPE type;
    DWORD size = 0;
    if (GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size)) {
      result = type == TokenElevationTypeFull ? L"full" : type == TokenElevationTypeLimited ? L"limited" : L"default";
    }
    CloseHandle(token);
  }
  if (process) CloseHandle(process);
  return result;
}

static int print_windows(const wchar_t* title) {
  struct search search;
  if (find_windows(title, &search) == 0) {
    fwprintf(stderr, L"no visible window titled '%ls'\n", title);
    return 1;
  }
  for (int i = 0; i < search.count; ++i) {
    HWND window = search.found[i];
    HWND owner = GetWindow(window, GW_OWNER);
    wchar_t ownerTitle[256] = L"";
    if (owner) GetWindowTextW(owner, ownerTitle, 256);
    DWORD processId = 0, parentId = 0, unused = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t process[MAX_PATH], parent[MAX_PATH];
    process_of(processId, process, MAX_PATH, &parentId);
    process_of(parentId, parent, MAX_PATH, &unused);
    RECT frame;
    GetWindowRect(window, &frame);
    wprintf(L"style=%08lx exstyle=%08lx owner=%ls iconic=%d zoomed=%d foreground=%d "
            L"frame=%ld,%ld,%ldx%ld process=%ls parent=%ls elevation=%ls\n",
            (unsigned long)GetWindowLongPtrW(window, GWL_STYLE), (unsigned long)GetWindowLongPtrW(window, GWL_EXSTYLE),
            owner ? (ownerTitle[0] ? ownerTitle : L"(untitled)") : L"none", IsIconic(window) ? 1 : 0,
            IsZoomed(window) ? 1 : 0, GetForegroundWindow() == window ? 1 : 0, frame.left, frame.top,
            frame.right - frame.left, frame.bottom - frame.top, process, parent, elevation_of(processId));
  }
  return 0;
}

static BOOL CALLBACK print_control(HWND control, LPARAM unused) {
  (void)unused;
  wchar_t kind[64], text[256];
  if (!IsWindowVisible(control)) return TRUE;
  GetClassNameW(control, kind, 64);
  GetWindowTextW(control, text, 256);
  // BM_GETCHECK carries no pointer, so it crosses the process boundary.
  LRESULT check = wcscmp(kind, L"Button") == 0 ? SendMessageW(control, BM_GETCHECK, 0, 0) : 0;
  wprintf(L"class=%ls checked=%d text=%ls\n", kind, check == BST_CHECKED ? 1 : 0, text);
  return TRUE;
}

static int print_controls(const wchar_t* title) {
  struct search search;
  if (find_windows(title, &search) == 0) {
    fwprintf(stderr, L"no visible window titled '%ls'\n", title);
    return 1;
  }
  EnumChildWindows(search.found[0], print_control, 0);
  return 0;
}

static int print_manifest(const wchar_t* path) {
  HMODULE module = LoadLibraryExW(path, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    fwprintf(stderr, L"cannot load %ls\n", path);
    return 1;
  }
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  HGLOBAL loaded = resource ? LoadResource(module, resource) : NULL;
  if (!loaded) {
    fwprintf(stderr, L"%ls has no manifest resource 1\n", path);
    return 1;
  }
  _setmode(_fileno(stdout), _O_BINARY);  // the bytes as they are
  fwrite(LockResource(loaded), 1, SizeofResource(module, resource), stdout);
  return 0;
}

static int launch(int show, const wchar_t* path) {
  STARTUPINFOW startup = {.cb = sizeof startup, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = (WORD)show};
  PROCESS_INFORMATION process;
  wchar_t command[MAX_PATH + 2];
  swprintf(command, MAX_PATH + 2, L"\"%ls\"", path);
  if (!CreateProcessW(path, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
    fwprintf(stderr, L"cannot start %ls (%lu)\n", path, GetLastError());
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

static int run(wchar_t* command) {
  STARTUPINFOW startup = {.cb = sizeof startup};
  PROCESS_INFORMATION process;
  if (!CreateProcessW(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
    fwprintf(stderr, L"cannot run %ls (%lu)\n", command, GetLastError());
    return 255;
  }
  DWORD status = 255;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return (int)status;
}

static int process_runs(const wchar_t* name) {
  PROCESSENTRY32W entry = {.dwSize = sizeof entry};
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 2;
  BOOL found = FALSE;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
    found = _wcsicmp(entry.szExeFile, name) == 0;
  CloseHandle(snapshot);
  return found ? 0 : 1;
}

static int show_window(const wchar_t* title, int show) {
  struct search search;
  if (find_windows(title, &search) == 0) return 1;
  ShowWindow(search.found[0], show);
  return 0;
}

int wmain(int argc, wchar_t* argv[]) {
  _setmode(_fileno(stdout), _O_U8TEXT);  // texts in UTF-8; the manifest sets its own mode
  _setmode(_fileno(stderr), _O_U8TEXT);
  if (argc == 3 && wcscmp(argv[1], L"window") == 0) return print_windows(argv[2]);
  if (argc == 3 && wcscmp(argv[1], L"controls") == 0) return print_controls(argv[2]);
  if (argc == 3 && wcscmp(argv[1], L"manifest") == 0) return print_manifest(argv[2]);
  if (argc == 4 && wcscmp(argv[1], L"launch") == 0) return launch(_wtoi(argv[2]), argv[3]);
  if (argc == 3 && wcscmp(argv[1], L"run") == 0) return run(argv[2]);
  if (argc == 4 && wcscmp(argv[1], L"show") == 0) return show_window(argv[2], _wtoi(argv[3]));
  if (argc == 3 && wcscmp(argv[1], L"process") == 0) return process_runs(argv[2]);
  fwprintf(stderr, L"usage: window_probe window TITLE | controls TITLE | manifest EXE | launch SHOW EXE | show TITLE SHOW | "
                   L"run COMMAND | process NAME\n");
  return 2;
}
