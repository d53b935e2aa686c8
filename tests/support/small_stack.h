#pragma once
// Work run on a thread with a small stack: a reader that calls itself once
// per level of what it reads overflows it at a depth a received file reaches
// easily, while a walk in a loop needs no more than it does for one level.

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace testenv {

// Runs Work on a new thread whose stack is Bytes long and waits for it.
inline void OnSmallStack(std::size_t Bytes, const std::function<void()>& Work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, Bytes);
  pthread_t thread;
  auto run = [](void* w) -> void* {
    (*static_cast<const std::function<void()>*>(w))();
    return nullptr;
  };
  const int made = pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&Work));
  pthread_attr_destroy(&attr);
  if (made != 0) throw std::runtime_error("no thread for the small stack");
  pthread_join(thread, nullptr);
}

}  // namespace testenv
