/*
 * Routes numbered messages through one process-wide state: a map of living targets by serial, and
 * a queue that names its targets by serial instead of by pointer. Post appends to the queue and
 * calls the wake-up; ProcessMessages looks each serial up again and hands the message to Send,
 * which also serves direct calls. Nothing here takes a lock, so targets and queue belong to one
 * thread.
 */
#include "platform/message_carrier.h"

#include <cstring>
#include <deque>

namespace platform {
namespace {

struct QueuedMessage {
  std::uint64_t target;
  unsigned msg;
  WPARAM w;
  LPARAM l;
};

struct CarrierState {
  // Counts up without reuse, so a message queued for a destroyed target cannot reach a new one
  // built at the same address.
  std::uint64_t nextSerial = 1;
  std::unordered_map<std::uint64_t, MessageTarget*> live;
  std::deque<QueuedMessage> queue;
  std::function<void()> wakeup;
};

CarrierState& State() {
  static CarrierState state;
  return state;
}

}  // namespace

MessageTarget::MessageTarget() : serial_(State().nextSerial++) { State().live[serial_] = this; }

MessageTarget::~MessageTarget() { State().live.erase(serial_); }

void MessageTarget::On(unsigned msg, MessageHandler handler) {
  handlers_[msg] = std::make_shared<const MessageHandler>(std::move(handler));
}

MessageHandler MessageTarget::Handler(unsigned msg) const {
  const auto it = handlers_.find(msg);
  return it == handlers_.end() ? MessageHandler() : *it->second;
}

void MessageTarget::Off(unsigned msg) { handlers_.erase(msg); }

bool MessageTarget::Answers(unsigned msg) const { return handlers_.count(msg) != 0; }

LRESULT MessageTarget::Send(unsigned msg, WPARAM w, LPARAM l) {
  auto it = handlers_.find(msg);
  // An empty function registered through On is caught here too; calling it would throw.
  if (it == handlers_.end() || !*it->second) return 0;
  // Held: the handler may replace itself or unregister while it runs.
  const std::shared_ptr<const MessageHandler> handler = it->second;
  std::optional<LRESULT> result = (*handler)(w, l);
  return result.value_or(0);
}

void MessageTarget::Post(unsigned msg, WPARAM w, LPARAM l) {
  State().queue.push_back({serial_, msg, w, l});
  if (State().wakeup) State().wakeup();
}

int ProcessMessages() {
  int delivered = 0;
  CarrierState& s = State();
  while (!s.queue.empty()) {
    // Copied and popped first, because the handler may post more messages or clear the queue.
    QueuedMessage m = s.queue.front();
    s.queue.pop_front();
    auto it = s.live.find(m.target);
    if (it == s.live.end()) continue;
    it->second->Send(m.msg, m.w, m.l);
    ++delivered;
  }
  return delivered;
}

std::size_t PendingMessages() { return State().queue.size(); }

void ClearMessageQueue() { State().queue.clear(); }

void SetPostWakeup(std::function<void()> wakeup) { State().wakeup = std::move(wakeup); }

LRESULT SingleToParam(float value) {
  std::int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // For example -1.0f has the bits 0xBF800000 and travels as -1082130432; ParamToSingle keeps the
  // low 32 bits.
  return static_cast<LRESULT>(bits);
}

float ParamToSingle(LRESULT value) {
  auto bits = static_cast<std::uint32_t>(value);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace platform
