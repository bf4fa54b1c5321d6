// The JSON text of a setting from a job option or a preset, read as the page
// programme, the tab captions and a single media record. A refused text must
// leave the record as it was; an accepted one must write a text that reads
// back to the same value.
//
// The records are large (the programme is 250 steps): each kind keeps its
// records for the whole run and puts one back to the defaults only when an
// input changed it. A text that changes nothing writes what the defaults
// write, whose round trip the first such input checks. The programme's text
// holds all 250 steps whatever an input changed: once its two cover flags
// have been through a whole round trip, only the steps an input changed are
// written back, each on its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "DataDefinitions.h"

namespace
{

template <class T>
struct Records
{
    const std::unique_ptr<const T> untouched = std::make_unique<T>();
    const std::unique_ptr<T> read = std::make_unique<T>();
    const std::unique_ptr<T> back = std::make_unique<T>();
    bool defaultsChecked = false;
};

template <class T>
void Reset(T& record, const T& untouched)
{
    if (!record.IsSameValue(untouched))
        record = untouched;
}

template <class T>
void WriteBack(Records<T>& records, T& record)
{
    T& again = *records.back;
    Reset(again, *records.untouched);
    if (!again.SerializeFromString(record.SerializedString()))
        __builtin_trap();
    if (!again.IsSameValue(record))
        __builtin_trap();
}

// The first programme with a pair of cover flags is written back whole;
// after that, each step that differs from the defaults is written back on
// its own. False for a whole write-back.
bool WriteBackStepByStep(const CDataTypePageProgrammer& record, const CDataTypePageProgrammer& untouched)
{
    static std::set<std::pair<uint8_t, uint8_t>>& flagsChecked = *new std::set<std::pair<uint8_t, uint8_t>>();
    const SPageProgramTag& programme = record.m_sPageProgram;
    if (flagsChecked.insert({programme.bDefaultFrontCoverMediaUsed, programme.bDefaultBackCoverMediaUsed}).second)
        return false;
    for (int i = 0; i < SPageProgramTag::kMaxSteps; ++i)
    {
        const SPageProgramStepDataTag& step = programme.aPageProgramStepDataVector[i];
        if (step.IsSameValue(untouched.m_sPageProgram.aPageProgramStepDataVector[i]))
            continue;
        SPageProgramStepDataTag written = step;
        SPageProgramStepDataTag again;
        if (!again.SerializeFromString(written.SerializedString()))
            __builtin_trap();
        if (!again.IsSameValue(step))
            __builtin_trap();
    }
    return true;
}

template <class T>
void ReadAndWriteBack(const std::string& text)
{
    static Records<T>& records = *new Records<T>();
    T& record = *records.read;
    Reset(record, *records.untouched);
    if (!record.SerializeFromString(text))
    {
        if (!record.IsSameValue(*records.untouched))
            __builtin_trap();
        return;
    }
    if (record.IsSameValue(*records.untouched))
    {
        if (records.defaultsChecked)
            return;
        records.defaultsChecked = true;
    }
    else if constexpr (std::is_same_v<T, CDataTypePageProgrammer>)
    {
        if (WriteBackStepByStep(record, *records.untouched))
            return;
    }
    WriteBack(records, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndWriteBack<CDataTypePageProgrammer>(text);
    ReadAndWriteBack<CDataTypeTabCaption>(text);
    ReadAndWriteBack<TLQ550_CMedia>(text);
    return 0;
}
