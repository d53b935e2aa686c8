#pragma once
// The command line Qt applications of the tests are made with, and a scope
// that uses the application object when there is one, otherwise makes one for
// the length of the test (another test of this program makes its own, and Qt
// allows only one at a time).

#include <QApplication>
#include <memory>

namespace testui {

inline int argc = 1;
inline char arg0[] = "test";
inline char* argv[] = {arg0, nullptr};

class AppScope {
public:
  AppScope() {
    if (!QApplication::instance()) own_ = std::make_unique<QApplication>(argc, argv);
  }

private:
  std::unique_ptr<QApplication> own_;
};

}  // namespace testui
