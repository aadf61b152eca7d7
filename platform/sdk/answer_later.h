#pragma once

#include <functional>

namespace platform::sdk {

// Runs `answer` after the given number of frames, as an outside service's callbacks arrive
// later (the engine must run). Hosted by nothing: it runs until it has answered.
void AnswerLater(int frames, std::function<void()> answer);

}  // namespace platform::sdk
