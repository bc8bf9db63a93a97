// The suite's error number that a call raises, or 0 when it raises none.
#pragma once
#include "platform/qxerror.h"

namespace qx::testkit {

int ErrorOf(auto&& call) {
  try {
    call();
  } catch (const QxError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace qx::testkit
