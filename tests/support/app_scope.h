#pragma once
// Uses the application object when there is one; otherwise makes one for the
// length of the test (another test of this program makes its own, and Qt
// allows only one at a time).

#include <QApplication>
#include <memory>

namespace testui {

class AppScope {
public:
  AppScope() {
    if (!QApplication::instance()) own_ = std::make_unique<QApplication>(argc_, argv_);
  }

private:
  static inline int argc_ = 1;
  static inline char arg0_[] = "test";
  static inline char* argv_[] = {arg0_, nullptr};
  std::unique_ptr<QApplication> own_;
};

}  // namespace testui
