// Work beside the program: a task gets its context, runs while the program waits, and the two
// hand each other turns through shared words, as the sensor service and the program do.
#include <gtest/gtest.h>

#include "os/shared_memory.h"
#include "os/tasks.h"
#include "program_wait.h"

namespace {

using os_testing::WaitForWord;
using platform::os::SharedWords;

// Word 0: the program's go; word 1: the task's answer. It lives as long as the process, as a
// task may still be leaving its last wake when the program has seen the word change.
struct Exchange {
  SharedWords words = *SharedWords::Anonymous(2);
  void* seenContext = nullptr;
};

void Answer(void* context) {
  auto* exchange = static_cast<Exchange*>(context);
  exchange->seenContext = context;
  while (exchange->words.Word(0) == 0) platform::os::SleepWhileEqual(exchange->words.Address(0), 0, std::nullopt);
  exchange->words.Word(1) = 1;
  platform::os::WakeAll(exchange->words.Address(1));
}

TEST(Tasks, ATaskWaitsForTheProgramAndAnswersItsWait) {
  static Exchange exchange;
  platform::os::StartTask(Answer, &exchange);
  exchange.words.Word(0) = 1;
  platform::os::WakeAll(exchange.words.Address(0));
  ASSERT_TRUE(WaitForWord(exchange.words, 1)) << "the task never answered";
  EXPECT_EQ(exchange.seenContext, &exchange);
}

void Count(void* context) {
  auto* words = static_cast<SharedWords*>(context);
  words->Word(0) += 1;
  words->Word(1) = 1;
  platform::os::WakeAll(words->Address(1));
}

TEST(Tasks, EveryStartedTaskRunsOnce) {
  static SharedWords counter = *SharedWords::Anonymous(2);
  for (int task = 0; task < 3; ++task) {
    counter.Word(1) = 0;
    platform::os::StartTask(Count, &counter);
    ASSERT_TRUE(WaitForWord(counter, 1)) << "task " << task << " never ran";
  }
  EXPECT_EQ(counter.Word(0), 3u);
}

}  // namespace
