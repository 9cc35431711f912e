/*
 * Builds the microphone picker's entries and the wording around the sound check from plain values,
 * keeping no state. The entries and the selected row belong together: selectedEntry() returns an
 * index into the list it is given, and row 0 of the list from entries() is the system's choice.
 */
#include "app/setup/microphone_check_texts.h"

namespace wordlark::MicrophoneCheckTexts {

namespace {

// Who picks the microphone when the user has not: the Mac, or elsewhere the sound server's default.
std::string chooser(OperatingSystem system) {
    return system == OperatingSystem::macOS ? "맥이" : "시스템이";
}

} // namespace

std::vector<Entry> entries(const std::vector<AudioInput>& inputs,
                           const std::optional<std::string>& defaultInputName,
                           const std::optional<std::string>& unpluggedInputID, OperatingSystem system) {
    std::string systemChoice = chooser(system) + " 고른 마이크";
    if (defaultInputName) {
        systemChoice += " (" + *defaultInputName + ")";
    }
    std::vector<Entry> list{{std::move(systemChoice), std::nullopt}};
    // This entry shifts the inputs down by one: with it, the first connected input is row 2,
    // without it row 1.
    if (unpluggedInputID) {
        list.push_back({"전에 고른 마이크 (지금은 연결 안 됨)", unpluggedInputID});
    }
    for (const AudioInput& input : inputs) {
        list.push_back({input.name, input.id});
    }
    return list;
}

std::size_t selectedEntry(const std::vector<Entry>& entries,
                          const std::optional<std::string>& selectedInputID) {
    // Two empty optionals compare equal, so having no selected input matches the system's choice
    // at row 0.
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].inputID == selectedInputID) {
            return row;
        }
    }
    return 0;
}

std::string listenButtonTitle(bool isListening) {
    return isListening ? "그만 듣기" : "잘 들리는지 보기";
}

std::string caption(bool listenFailed, bool unplugged, bool isListening, OperatingSystem system) {
    if (listenFailed) {
        return "이 마이크를 켜지 못했어요. 다른 마이크를 골라 보세요.";
    }
    if (unplugged) {
        return "고른 마이크가 연결돼 있지 않아서, " + chooser(system) + " 고른 마이크로 녹음해요.";
    }
    if (isListening) {
        return "말해 보세요. 막대가 움직이면 잘 들리는 거예요.";
    }
    return "누르면 잠깐 마이크를 켜서 소리 크기를 보여 줘요.";
}

// The range is settled before the cast: 1.7 gives 100, -0.2 gives 0, and NaN gives 0 because it
// fails `level > 0`. Within the range the cast cuts, so 0.999 gives 99.
int levelPercent(float level) {
    // In single precision, as the level is kept: 0.42f * 100 is exactly 42 there, 41.99… in double.
    const float percent = level > 0 ? (level < 1 ? level * 100.0f : 100.0f) : 0.0f;
    return static_cast<int>(percent);
}

std::string levelValue(float level) {
    return std::to_string(levelPercent(level)) + "퍼센트";
}

} // namespace wordlark::MicrophoneCheckTexts
