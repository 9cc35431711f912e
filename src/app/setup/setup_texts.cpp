#include "app/setup/setup_texts.h"

#include "app/common/view_texts.h"

#include <algorithm>
#include <map>

namespace wordlark::SetupTexts {

bool showsFnKeyRow(OperatingSystem system) {
    return system == OperatingSystem::macOS;
}

int shownReadyCount(int readyCount, bool fnKeyFree, OperatingSystem system) {
    return fnKeyFree && !showsFnKeyRow(system) ? readyCount - 1 : readyCount;
}

std::string subtitle(int readyCount, OperatingSystem system) {
    const bool three = showsFnKeyRow(system);
    std::string text = three ? "말할 준비 세 가지가 맞춰져야 말할 수 있어요. ("
                             : "말할 준비 두 가지가 맞춰져야 말할 수 있어요. (";
    text += std::to_string(readyCount);
    text += three ? " / 3 끝남)" : " / 2 끝남)";
    return text;
}

Trailing microphoneTrailing(MicrophoneAccess access) {
    switch (access) {
    case MicrophoneAccess::granted:
        break;
    case MicrophoneAccess::denied:
        return {"설정에서 허용하기", Fix::openMicrophoneSettings};
    case MicrophoneAccess::undetermined:
        return {"허용하기", Fix::requestMicrophone};
    }
    return {"허용됨", Fix::none};
}

Trailing fnDetectionTrailing(bool hotkeyAllowed) {
    return hotkeyAllowed ? Trailing{"허용됨", Fix::none}
                         : Trailing{"허용하러 가기", Fix::allowFnKeyDetection};
}

Trailing fnKeyTrailing(bool fnKeyFree) {
    return fnKeyFree ? Trailing{"맞춰짐", Fix::none}
                     : Trailing{"키보드 설정 열기", Fix::openKeyboardSettings};
}

std::string keyDetail(SummaryProvider provider, bool failed, OperatingSystem system) {
    const bool mac = system == OperatingSystem::macOS;
    if (failed) {
        return mac ? "키체인을 읽거나 쓰지 못했어요. 다시 해 보세요"
                   : "키링을 읽거나 쓰지 못했어요. 다시 해 보세요";
    }
    const std::string_view vendor =
        provider == SummaryProvider::claude ? "Anthropic(Claude)" : "OpenAI(ChatGPT)";
    return "넣으면 받아쓴 글을 " + std::string(vendor) + "에 보내 크레딧으로 다듬어 와요. " +
           std::string(ViewTexts::labels(system).keyStorage);
}

std::string keyPlaceholder(SummaryProvider provider) {
    return provider == SummaryProvider::claude ? "sk-ant-…" : "sk-…";
}

std::string removeKeyQuestion(SummaryProvider provider) {
    return std::string(keyLabel(provider)) + "를 지울까요?";
}

std::vector<ModelChoice> modelChoices() {
    std::vector<ModelChoice> choices;
    for (const SummaryProvider provider : {SummaryProvider::claude, SummaryProvider::chatGPT}) {
        for (const SummaryModel model : models(provider)) {
            choices.push_back({model, std::string(name(model)), std::string(name(provider))});
        }
    }
    return choices;
}

std::string billingDescription(SummaryModel model, SummaryBilling billing, OperatingSystem system) {
    const bool claude = provider(model) == SummaryProvider::claude;
    const std::string key(keyLabel(provider(model)));
    const std::string here = system == OperatingSystem::macOS ? "이 맥" : "이 컴퓨터";
    const std::string subscription =
        claude ? here + "에 로그인한 Claude Code 구독" : here + "의 Codex에 로그인한 ChatGPT 구독";
    switch (billing) {
    case SummaryBilling::creditOnly:
        return key + "의 크레딧으로만 다듬어요. 키가 없으면 아무것도 보내지 않고 말한 그대로 나와요";
    case SummaryBilling::subscriptionOnly:
        return subscription + "으로 다듬어요. 크레딧은 쓰지 않아요";
    case SummaryBilling::creditThenSubscription:
        break;
    }
    return key + "의 크레딧으로 다듬다가 크레딧이 모자라거나 키가 없으면 " + subscription + "으로 다듬어요";
}

bool pasteNeedsAccessibility(bool autoPaste, bool pasteAllowed) {
    return autoPaste && !pasteAllowed;
}

std::string pasteDetail(bool autoPaste, bool pasteAllowed, OperatingSystem system) {
    if (pasteNeedsAccessibility(autoPaste, pasteAllowed)) {
        return system == OperatingSystem::macOS
                   ? "「손쉬운 사용」에서 Wordlark를 허용해야 써 넣을 수 있어요. 그 전에는 클립보드에만 "
                     "넣어요"
                   : "X11이나 Wayland 세션에서만 써 넣을 수 있어요. 그 전에는 클립보드에만 넣어요";
    }
    return "켜 두면 말을 끝냈을 때 글 쓰던 곳에 바로 들어가요. 꺼 두면 클립보드에만 넣어요";
}

std::string loginDetail(bool needsApproval, bool failed, OperatingSystem system) {
    const bool mac = system == OperatingSystem::macOS;
    if (needsApproval) {
        return mac ? "시스템 설정의 「로그인 항목」에서 Wordlark를 허용해 주세요"
                   : "데스크톱의 시작 프로그램 설정에서 Wordlark를 허용해 주세요";
    }
    if (failed) {
        return "바꾸지 못했어요. 다시 해 보세요";
    }
    return mac ? "켜 두면 맥을 켤 때 메뉴 막대에 저절로 떠요" : "켜 두면 컴퓨터를 켤 때 패널에 저절로 떠요";
}

namespace {

template <typename T>
bool byName(const T& a, const T& b) {
    return a.name != b.name ? a.name < b.name : a.identifier < b.identifier;
}

} // namespace

std::vector<SubmitAppLine> submitAppLines(const std::set<std::string>& identifiers,
                                          const std::vector<InstalledApplication>& installed) {
    std::map<std::string_view, std::string_view> names;
    for (const InstalledApplication& application : installed) {
        names.emplace(application.identifier, application.name);
    }
    std::vector<SubmitAppLine> lines;
    for (const std::string& identifier : identifiers) {
        const auto found = names.find(identifier);
        lines.push_back({identifier, found == names.end() ? identifier : std::string(found->second)});
    }
    std::sort(lines.begin(), lines.end(), byName<SubmitAppLine>);
    return lines;
}

std::vector<InstalledApplication> chooserApplications(std::vector<InstalledApplication> installed) {
    std::vector<InstalledApplication> offered;
    std::set<std::string> seen;
    for (InstalledApplication& application : installed) {
        if (application.listed && seen.insert(application.identifier).second) {
            offered.push_back(std::move(application));
        }
    }
    std::sort(offered.begin(), offered.end(), byName<InstalledApplication>);
    return offered;
}

} // namespace wordlark::SetupTexts
