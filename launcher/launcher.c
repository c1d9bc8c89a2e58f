// The Windows program that stands where the game expects the store's executable. Run by the
// game under Wine, it runs the native store (a Linux program) in this folder, waits for it and
// ends with the store's exit code, so that the game sees what the store handed back.
//
// Wine starts a Linux program from CreateProcess without a process handle, so the game could
// neither wait for it nor read its code. Wine's ntdll exports __wine_unix_spawnvp instead, which
// runs a Unix program and waits for it. It runs /bin/sh with a fixed script, which
//  - enters this folder (the Unix side of a Wine process keeps the folder it started in,
//    whatever SetCurrentDirectory says since), and names it in BRINDOCK_STORE, so that an
//    installed store plays this folder's data whatever the game passed;
//  - runs the store, found by its path beside this program, or by name on the Unix PATH;
//  - ends with the store's code, or 128 + the signal that ended it: __wine_unix_spawnvp alone
//    reports every abnormal end as 255, which is the store's -1.
#include <windows.h>
#include <winternl.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "command_line.h"
#include "outcome.h"

#define BOX_TITLE L"Brindock launcher"
#define STORE_NAME "brindock"

// NTSTATUS __wine_unix_spawnvp(char *const argv[], int wait): stdcall in Wine 8.0's ntdll.
typedef LONG(WINAPI* spawnvp_fn)(char* const* argv, int wait);
// char *wine_get_unix_file_name(const WCHAR *dos): the path in the process heap, or NULL.
typedef char*(CDECL* unix_name_fn)(const WCHAR* dos);
typedef const char*(CDECL* wine_version_fn)(void);

static const char shell_script[] =
    "cd -- \"$1\" || exit 125; BRINDOCK_STORE=$1; export BRINDOCK_STORE; shift; \"$@\"; exit $?";

static void* allocate(size_t bytes) {
  void* p = HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1);
  if (!p) ExitProcess(1);  // nothing sensible is left to do or to show
  return p;
}

static char* utf8_of(const WCHAR* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
  char* out = allocate(n > 0 ? (size_t)n : 1);
  if (n <= 0 || !WideCharToMultiByte(CP_UTF8, 0, text, -1, out, n, NULL, NULL)) out[0] = '\0';
  return out;
}

// Shows the box (user32 is loaded only for it: a start that shows none does without), and
// writes its text to standard error as well when there is one. Ends the launcher with 1, the
// code that tells the game the store's start failed.
static DECLSPEC_NORETURN void fail(const char* text) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written;
  if (err && err != INVALID_HANDLE_VALUE) {
    WriteFile(err, "brindock-launcher: ", 19, &written, NULL);
    WriteFile(err, text, (DWORD)strlen(text), &written, NULL);
    WriteFile(err, "\n", 1, &written, NULL);
  }
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
  WCHAR* wide = allocate(((size_t)(n > 0 ? n : 1)) * sizeof(WCHAR));
  if (n <= 0 || !MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, n)) wide[0] = 0;
  HMODULE user32 = LoadLibraryW(L"user32.dll");
  typedef int(WINAPI * box_fn)(HWND, LPCWSTR, LPCWSTR, UINT);
  box_fn box = user32 ? (box_fn)(void*)GetProcAddress(user32, "MessageBoxW") : NULL;
  if (box) box(NULL, wide, BOX_TITLE, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  ExitProcess(1);
}

// This program's own folder (no trailing backslash).
static WCHAR* own_folder(void) {
  DWORD size = MAX_PATH;
  for (;;) {
    WCHAR* path = allocate(size * sizeof(WCHAR));
    const DWORD n = GetModuleFileNameW(NULL, path, size);
    if (n == 0) fail("The launcher cannot find its own file name.");
    if (n < size) {
      WCHAR* slash = wcsrchr(path, L'\\');
      if (slash) *slash = 0;
      return path;
    }
    HeapFree(GetProcessHeap(), 0, path);
    size *= 2;
  }
}

static char* format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  const int n = _vscprintf(pattern, args);
  va_end(args);
  char* text = allocate(n > 0 ? (size_t)n + 1 : 1);
  text[0] = '\0';
  if (n > 0) {
    va_start(args, pattern);
    _vsnprintf(text, (size_t)n + 1, pattern, args);
    va_end(args);
    text[n] = '\0';
  }
  return text;
}

static void report_failed_start(const struct launcher_outcome* o, int beside, const char* program,
                                const char* folder) {
  switch (o->result) {
    case LAUNCHER_NO_FOLDER:
      fail(format("The store's folder %s cannot be entered.", folder));
    case LAUNCHER_NOT_RUNNABLE:
      fail(
          format("The store program %s was found but cannot be run: it must be an executable "
                 "Linux program (chmod +x).",
                 beside ? program : STORE_NAME " on the PATH"));
    case LAUNCHER_NOT_FOUND:
      if (beside) fail(format("The store program %s has gone.", program));
      fail(
          format("No store program to run. Tried:\n"
                 "- %s/" STORE_NAME " beside the launcher: not there;\n"
                 "- " STORE_NAME " on the PATH: not found.\n\n"
                 "Install the brindock package, or copy brindock and brindock_media.so into "
                 "this folder.",
                 folder));
    case LAUNCHER_SHELL_NOT_STARTED: {
      char reason[512] = "";
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                     RtlNtStatusToDosError((NTSTATUS)o->status), 0, reason, sizeof reason, NULL);
      size_t end = strlen(reason);
      while (end && strchr(" .\r\n", reason[end - 1])) reason[--end] = '\0';
      fail(format("/bin/sh, which runs the store, cannot be started: %s (status 0x%08lx)", reason,
                  o->status));
    }
    case LAUNCHER_STORE_ENDED:
      break;
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int show) {
  (void)instance, (void)previous, (void)arguments, (void)show;
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  spawnvp_fn spawnvp = (spawnvp_fn)(void*)GetProcAddress(ntdll, "__wine_unix_spawnvp");
  unix_name_fn unix_name = (unix_name_fn)(void*)GetProcAddress(kernel32, "wine_get_unix_file_name");
  if (!spawnvp || !unix_name) {
    wine_version_fn version = (wine_version_fn)(void*)GetProcAddress(ntdll, "wine_get_version");
    if (!version)
      fail(
          "This launcher runs the Brindock store only under Wine, on Linux. On Windows, run "
          "the original store program.");
    fail(
        format("This Wine (%s) lacks %s, which the launcher needs to run the store. Debian "
               "12's Wine 8.0 has it.",
               version(), spawnvp ? "wine_get_unix_file_name" : "__wine_unix_spawnvp"));
  }

  WCHAR* folder = own_folder();
  char* unix_folder = unix_name(folder);
  if (!unix_folder) {
    char* shown = utf8_of(folder);
    fail(format("The launcher's folder %s has no Unix path.", shown));
  }
  // The store beside this program, by the name Wine finds for it (any letter case), else the
  // one the shell finds on the Unix PATH.
  const size_t folder_length = wcslen(folder);
  WCHAR* beside = allocate((folder_length + 16) * sizeof(WCHAR));
  memcpy(beside, folder, folder_length * sizeof(WCHAR));
  memcpy(beside + folder_length, L"\\" STORE_NAME, (strlen(STORE_NAME) + 2) * sizeof(WCHAR));
  const DWORD attributes = GetFileAttributesW(beside);
  char* program = NULL;
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    program = unix_name(beside);
  const int is_beside = program != NULL;
  if (!program) program = STORE_NAME;

  // The game's arguments, bytes of its ANSI code page, after the program name.
  const char* line = GetCommandLineA();
  char* text = allocate(strlen(line) + 1);
  const size_t count = launcher_split_arguments(line, text);
  char** argv = allocate((count + 7) * sizeof(char*));
  size_t n = 0;
  argv[n++] = "/bin/sh";
  argv[n++] = "-c";
  argv[n++] = (char*)shell_script;
  argv[n++] = "brindock-launcher";  // the shell's $0, in its own messages
  argv[n++] = unix_folder;
  argv[n++] = program;
  for (size_t i = 0; i < count; ++i) {
    argv[n++] = text;
    text += strlen(text) + 1;
  }
  argv[n] = NULL;

  const struct launcher_outcome o = launcher_outcome_of((unsigned long)spawnvp(argv, 1));
  report_failed_start(&o, is_beside, program, unix_folder);
  ExitProcess((UINT)o.exit_code);
}
