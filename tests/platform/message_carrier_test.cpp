/*
 * Exercises delivery through MessageTarget, where On registers a handler under a message number.
 * Send runs that handler at once, while Post queues the message until ProcessMessages drains the
 * queue and returns how many were delivered. The queue lies outside the targets, so the fixture
 * empties it before and after each of its tests.
 */
#include "platform/message_carrier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

class CarrierTest : public ::testing::Test {
protected:
  void SetUp() override { ClearMessageQueue(); }
  void TearDown() override { ClearMessageQueue(); }
};

TEST_F(CarrierTest, SendRunsTheHandlerAtOnceAndReturnsItsResult) {
  MessageTarget t;
  t.On(2100, [](WPARAM w, LPARAM l) { return w * 10 + l; });
  EXPECT_EQ(t.Send(2100, 4, 2), 42);
}

TEST_F(CarrierTest, UnansweredOrDeclinedMessagesGiveZero) {
  MessageTarget t;
  // A handler returning nullopt declines the message, yet Answers still reports it as registered;
  // Send gives 0 in both cases.
  t.On(2114, [](WPARAM, LPARAM) -> std::optional<LRESULT> { return std::nullopt; });
  EXPECT_EQ(t.Send(2364, 1, 1), 0);
  EXPECT_EQ(t.Send(2114, 1, 1), 0);
  EXPECT_FALSE(t.Answers(2364));
  EXPECT_TRUE(t.Answers(2114));
}

TEST_F(CarrierTest, PostedMessagesWaitAndDrainFirstInFirstOut) {
  MessageTarget t;
  std::vector<WPARAM> seen;
  t.On(2300, [&](WPARAM w, LPARAM) {
    seen.push_back(w);
    // A post made while draining is delivered in the same drain, after the rest.
    if (w == 1) t.Post(2300, 9, 0);
    return 0;
  });
  t.Post(2300, 1, 0);
  t.Post(2300, 2, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(PendingMessages(), 2u);
  EXPECT_EQ(ProcessMessages(), 3);
  EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 9}));
  EXPECT_EQ(PendingMessages(), 0u);
}

TEST_F(CarrierTest, MessagesPostedToATargetThatIsGoneAreDropped) {
  auto t = std::make_unique<MessageTarget>();
  int calls = 0;
  t->On(2298, [&](WPARAM, LPARAM) { return ++calls; });
  t->Post(2298);
  t.reset();
  MessageTarget other;  // may reuse the address, never the serial
  other.On(2298, [&](WPARAM, LPARAM) { return ++calls; });
  EXPECT_EQ(ProcessMessages(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(CarrierTest, WakeupIsCalledForEachPost) {
  int wakes = 0;
  SetPostWakeup([&] { ++wakes; });
  MessageTarget t;
  t.Post(2296);
  t.Post(2296);
  // Clears the callback, which holds a reference to the local counter and must not outlive it.
  SetPostWakeup({});
  EXPECT_EQ(wakes, 2);
}

TEST_F(CarrierTest, HandlerMayReplaceItselfWhileRunning) {
  MessageTarget t;
  t.On(2343, [&](WPARAM, LPARAM) {
    // This replaces the handler whose body is still running, so the first Send must still finish
    // with 1 and only the next one gives 2.
    t.On(2343, [](WPARAM, LPARAM) { return 2; });
    return 1;
  });
  EXPECT_EQ(t.Send(2343), 1);
  EXPECT_EQ(t.Send(2343), 2);
}

TEST_F(CarrierTest, PointersTravelWhole) {
  MessageTarget t;
  // Static storage lets the lambda name the record without capturing it.
  static int record = 7;
  t.On(2164, [](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&record); });
  EXPECT_EQ(reinterpret_cast<int*>(t.Send(2164)), &record);
}

TEST(SinglePattern, RoundTripsAndKeepsMinusOneAsNaN) {
  for (float v : {0.0f, 1.5f, -3.25f, 1e-20f, 123456.789f}) EXPECT_EQ(ParamToSingle(SingleToParam(v)), v);
  EXPECT_EQ(SingleToParam(0.0f), 0);
  EXPECT_TRUE(std::isnan(ParamToSingle(-1)));
  // A NaN equals nothing, itself included, so the round trip is compared as an integer.
  EXPECT_EQ(SingleToParam(ParamToSingle(-1)), -1);
  // The quiet NaN of a reaction query.
  EXPECT_TRUE(std::isnan(ParamToSingle(static_cast<LRESULT>(static_cast<std::int32_t>(0xFFC00000u)))));
}
