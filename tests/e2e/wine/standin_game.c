// A stand-in for the game, a 32-bit Windows program run under Wine: it starts the store's
// executable as the game does (CreateProcess, the store's folder as the current folder, the
// launch keyword and the entry as arguments), waits for it, then prints what the game reads:
//
//   start <wall clock ns just before CreateProcess>
//   exit <the store's exit code, signed> | exit none (no process handle came back)
//   ended <wall clock ns when the wait ended>
//   SELECT.DAT <hex> | SELECT.DAT missing
//   NAME.DAT <hex> | NAME.DAT missing
//
// Usage: standin_game.exe STORE_EXE [ARGUMENTS]   (STORE_EXE a Windows path; ARGUMENTS the
// rest of the store's command line, as one argument). The environment variable
// STANDIN_CURRENT_FOLDER, when set, is the current folder given to the store instead of its own.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void print_file(const char* folder, const char* name) {
  char path[MAX_PATH * 2];
  snprintf(path, sizeof path, "%s\\GAME\\%s", folder, name);
  FILE* f = fopen(path, "rb");
  if (!f) {
    printf("%s missing\n", name);
    return;
  }
  printf("%s ", name);
  int c;
  while ((c = fgetc(f)) != EOF) printf("%02x", c);
  printf("\n");
  fclose(f);
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: standin_game.exe STORE_EXE [ARGUMENTS]\n");
    return 2;
  }
  char folder[MAX_PATH * 2];
  snprintf(folder, sizeof folder, "%s", argv[1]);
  char* slash = strrchr(folder, '\\');
  if (!slash) {
    fprintf(stderr, "standin_game: %s is not a Windows path\n", argv[1]);
    return 2;
  }
  *slash = '\0';
  char line[8192];
  snprintf(line, sizeof line, "\"%s\"%s%s", argv[1], argc == 3 ? " " : "",
           argc == 3 ? argv[2] : "");

  STARTUPINFOA startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  memset(&process, 0, sizeof process);
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  const unsigned long long ticks =
      ((unsigned long long)now.dwHighDateTime << 32) | now.dwLowDateTime;
  const char* current = getenv("STANDIN_CURRENT_FOLDER");
  if (!CreateProcessA(argv[1], line, NULL, NULL, FALSE, 0, NULL, current ? current : folder,
                      &startup, &process)) {
    fprintf(stderr, "standin_game: CreateProcess failed: error %lu\n", GetLastError());
    return 3;
  }
  // Windows counts 100 ns steps from 1601; Unix seconds from 1970.
  printf("start %llu\n", (ticks - 116444736000000000ULL) * 100ULL);
  if (!process.hProcess) {
    printf("exit none\n");
  } else {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    printf("exit %ld\n", (long)code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  GetSystemTimePreciseAsFileTime(&now);
  const unsigned long long end = ((unsigned long long)now.dwHighDateTime << 32) | now.dwLowDateTime;
  printf("ended %llu\n", (end - 116444736000000000ULL) * 100ULL);
  print_file(folder, "SELECT.DAT");
  print_file(folder, "NAME.DAT");
  fflush(stdout);
  return 0;
}
