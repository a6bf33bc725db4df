#include "library_state.h"

#include "library_link.h"
#include "report_capture.h"
#include "tovrinlink.h"

namespace tovrin {

LibraryStateData& LibraryState() {
  static LibraryStateData state;
  return state;
}

namespace {
// The library's application object: built when the library loads, destroyed when it
// unloads. Unloading closes the link (and with it the reader thread).
class CLinkApp {
 public:
  CLinkApp() {
    // Build every process-wide object now, so that they outlive this one and the
    // disconnect at unload still finds them.
    LibraryState();
    ReceiveIndex();
    ReceiveQueue();     // builds the link, closed
    Reports().Close();  // the capture file starts closed
  }
  ~CLinkApp() { Disconnect(); }
  CLinkApp(const CLinkApp&) = delete;
  CLinkApp& operator=(const CLinkApp&) = delete;
};

const CLinkApp theApp;
}  // namespace

}  // namespace tovrin
