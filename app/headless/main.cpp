#include "platform/engine/log.h"

int main() {
  platform::Log::Info("game");
  return 0;
}
