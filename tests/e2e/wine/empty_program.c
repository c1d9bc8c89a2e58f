// The least a Windows program started by the game costs under Wine: it starts and ends at
// once. The floor beside which the launcher's start is measured.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int show) {
  (void)instance, (void)previous, (void)arguments, (void)show;
  return 0;
}
