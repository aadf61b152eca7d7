#include "platform/sdk/answer_later.h"

#include "platform/engine/routine.h"

namespace platform::sdk {

namespace {
Routine AfterFrames(int frames, std::function<void()> answer) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  answer();
}
}  // namespace

void AnswerLater(int frames, std::function<void()> answer) {
  StartRoutine(nullptr, AfterFrames(frames, std::move(answer)));
}

}  // namespace platform::sdk
