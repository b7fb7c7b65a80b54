// app_forms_layout_at_start: the layouts of both windows as a start at the display's resolution
// gives them, the error window showing a message, written as WindowLayout.h says.
#include <iostream>

#include "platform/forms/Application.h"
#include "platform/forms/win32/tests/WindowLayout.h"
#include "tests/app/WindowsFixture.h"
#include "tests/driver/Driver.h"

int main(int, char** argv) {
  using namespace qg58;
  using namespace qg58::testing;
  TApplication application(argv[0]);
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  driver::ProcessEvents();
  WriteLayouts(std::cout, {{windows.main().Caption(), LayoutOf(windows.main())},
                           {windows.error().Caption(), LayoutOf(windows.error())}});
  return std::cout ? 0 : 1;
}
