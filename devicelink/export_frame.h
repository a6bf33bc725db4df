#pragma once
// The frame every printer export shares: 10002 without a connection (nothing written),
// otherwise run the command method; exports with an out-text always store one while
// connected (the answer after success, empty after a failure).
#include <string>
#include <utility>

#include "common/automation_string.h"
#include "library_state.h"

namespace tovrin {

template <class Body>  // Body: ResultCode(CLinkDlg&)
ResultCode WithLink(Body&& body) {
  CLinkDlg* link = LibraryState().link.get();
  if (link == nullptr) return ERR_NOT_CONNECTED;
  return std::forward<Body>(body)(*link);
}

template <class Body>  // Body: ResultCode(CLinkDlg&, std::string& answerText)
ResultCode WithLinkText(BSTR* out, Body&& body) {
  CLinkDlg* link = LibraryState().link.get();
  if (link == nullptr) return ERR_NOT_CONNECTED;
  std::string answer;
  const ResultCode rc = std::forward<Body>(body)(*link, answer);
  if (rc != kSuccess) answer.clear();
  if (out != nullptr) *out = AllocAutoStringFromAnsi(answer);
  return rc;
}

}  // namespace tovrin
