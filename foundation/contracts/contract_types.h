#pragma once

namespace Kordel::Script::Meta {

// The map catalogue assets the start-up reads, for content files. Safe to call more than once.
void RegisterMetaContractTypes();

}  // namespace Kordel::Script::Meta
