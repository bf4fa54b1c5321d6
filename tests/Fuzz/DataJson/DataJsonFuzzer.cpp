// The JSON text of a setting from a job option or a preset, read as the page
// programme, the tab captions and a single media record. A refused text must
// leave the record as it was; an accepted one must write a text that reads
// back to the same value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "DataDefinitions.h"

namespace {

// T is large: kept on the heap.
template <class T>
void ReadAndWriteBack(const std::string& text) {
  static const std::unique_ptr<const T> untouched = std::make_unique<T>();
  auto record = std::make_unique<T>();
  if (!record->SerializeFromString(text)) {
    if (!record->IsSameValue(*untouched)) __builtin_trap();
    return;
  }
  auto again = std::make_unique<T>();
  if (!again->SerializeFromString(record->SerializedString())) __builtin_trap();
  if (!again->IsSameValue(*record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadAndWriteBack<CDataTypePageProgrammer>(text);
  ReadAndWriteBack<CDataTypeTabCaption>(text);
  ReadAndWriteBack<TLQ550_CMedia>(text);
  return 0;
}
