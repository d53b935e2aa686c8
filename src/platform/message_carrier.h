#pragma once
// Numbered messages between the program's parts, in place of window messages.
//
// A target registers one handler per message number. Send runs the handler at
// once and returns its result; post queues the message, and the queue is
// drained first-in first-out by the event loop (the ui side installs a wake-up)
// or by ProcessMessages() in tests. A number without a handler, a handler that
// declines, or a target that no longer exists gives 0.
//
// Parameters and results are pointer-sized so that an object reference is
// never truncated; single-precision values travel as their 32-bit pattern.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace platform {

using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A handler returns its result, or std::nullopt to decline the message.
using MessageHandler = std::function<std::optional<LRESULT>(WPARAM, LPARAM)>;

class MessageTarget {
public:
  MessageTarget();
  virtual ~MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  // Registers (or replaces) the handler for one number.
  void On(unsigned msg, MessageHandler handler);
  void Off(unsigned msg);
  // The handler registered for one number (empty when none), so that a later
  // registration can answer for its own items and hand the rest on.
  MessageHandler Handler(unsigned msg) const;
  bool Answers(unsigned msg) const;

  // Runs the handler now; 0 when the number is not answered.
  LRESULT Send(unsigned msg, WPARAM w = 0, LPARAM l = 0);
  // Queues the message for this target; dropped if the target is gone by then.
  void Post(unsigned msg, WPARAM w = 0, LPARAM l = 0);

  std::uint64_t Serial() const { return serial_; }

private:
  std::uint64_t serial_;
  // Shared, so that Send keeps a handler that replaces or removes itself
  // alive while it runs without copying it at every message.
  std::unordered_map<unsigned, std::shared_ptr<const MessageHandler>> handlers_;
};

// Delivers every queued message, including those posted while draining.
// Returns how many were delivered to a living target.
int ProcessMessages();
// Number of messages waiting.
std::size_t PendingMessages();
// Drops every queued message (tests).
void ClearMessageQueue();

// Called once for each post; the Qt side uses it to schedule a drain on its
// event loop. Pass an empty function to remove.
void SetPostWakeup(std::function<void()> wakeup);

// The single-precision value's bits as a parameter or result, and back. The
// pattern is sign-extended so that the integer -1 and the pattern $FFFFFFFF
// are the same result.
LRESULT SingleToParam(float value);
float ParamToSingle(LRESULT value);

}  // namespace platform
