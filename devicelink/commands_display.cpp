// Customer display commands.
#include "export_frame.h"
#include "tovrinlink.h"

using namespace tovrin;

extern "C" {

int32_t DisplayClear() {
  return WithLink([](CLinkDlg& link) { return link.RunCommand(0x21, ""); });
}

}  // extern "C"
