/*
 * Builds the complete set of fixed Korean texts for the screens in one expression, choosing
 * between a macOS wording and a general one where a text names the machine, its talk key or its
 * key storage. Every text is a string literal, so the views in the result stay valid for the whole
 * run and nothing has to be freed. No state is read or kept, so equal arguments give equal texts
 * and a caller may ask again or hold on to a copy.
 */
#include "app/common/view_texts.h"

namespace wordlark::ViewTexts {

// Designated initialisers must follow the order in which the struct declares its fields, so a new
// text goes at the same place in both. A field left out here would still compile and come out as
// an empty view, showing as a blank label.
Labels labels(OperatingSystem system) {
    // Two wordings exist, not one per system: whatever is not macOS takes the second branch. With
    // macOS `keyStorage` speaks of the keychain, otherwise of the keyring.
    const bool mac = system == OperatingSystem::macOS;
    // Adjacent literals are joined without a separator, so a sentence split over two source lines
    // needs its space inside one of the pieces.
    return {
        // Shared by several screens
        .cancel = "취소",
        .remove = "지우기",
        .saveKey = "넣기",
        .microphoneChoice = "쓸 마이크",
        .levelName = "소리 크기",
        .downloadName = "받은 만큼",
        // The sidebar's sections
        .homeSection = "홈",
        .historySection = "기록",
        .vocabularySection = "낱말 사전",
        .settingsSection = "설정",
        // Home
        .recentTitle = "최근에 말한 것",
        .showAll = "모두 보기",
        .noRecent = mac ? "아직 말한 것이 없어요. fn을 눌렀다 떼고 말한 뒤, 다시 fn을 눌러 보세요."
                        : "아직 말한 것이 없어요. 말하기 키를 눌렀다 떼고 말한 뒤, 다시 눌러 보세요.",
        // History
        .historySubtitle =
            mac ? "말한 것은 이 맥에 7일 동안 남아요." : "말한 것은 이 컴퓨터에 7일 동안 남아요.",
        .clearAll = "모두 지우기",
        .search = "찾기",
        .showHeard = "말한 그대로 보기",
        .removeEntryQuestion = "이 기록을 지울까요?",
        .clearAllQuestion = "말한 것을 모두 지울까요?",
        .removedForGood = "지운 것은 되살릴 수 없어요.",
        // Vocabulary
        .vocabularySubtitle =
            "「이렇게 들려요」에 받아쓰기가 틀리게 적는 말을 넣으면, 그 말은 언제나 낱말로 바로 고쳐요. "
            "다듬기를 켜 두면 낱말 목록도 함께 보내서 소리가 비슷하게 틀린 다른 말도 바로잡아요.",
        .termPlaceholder = "낱말 (예: Haiku)",
        .heardAsPlaceholder = "이렇게 들려요 (쉼표로 나눠요. 예: 하이코, 하이쿠)",
        .addTerm = "더하기",
        .restoreDefaults = "기본 낱말 다시 채우기",
        // Settings
        .readySection = "말할 준비",
        .microphoneTitle = "마이크",
        .microphoneDetail = "말소리를 듣는 데 써요. 녹음하는 동안에만 켜져요",
        .fnDetectionTitle = mac ? "fn 키 알아채기" : "말하기 키 알아채기",
        .fnDetectionDetail = mac ? "다른 앱을 쓰는 중에도 fn을 누르면 알 수 있게 해요"
                                 : "다른 앱을 쓰는 중에도 말하기 키를 누르면 알 수 있게 해요",
        .fnKeyTitle = "fn 키 비워 두기",
        .fnKeyDetail = mac ? "키보드 설정에서 「🌐 키를 누르면」을 「아무것도 안 함」으로 바꿔요"
                           : "키보드 설정에서 fn 키에 맡긴 다른 일을 없애요",
        .speechSection = "받아쓰기",
        .speechModelTitle = "받아쓰기 모델",
        .speechModelDetail =
            mac ? "말소리를 이 맥 안에서 글로 바꿔요. 큰 모델일수록 정확하지만 받는 데 오래 걸리고 느려요"
                : "말소리를 이 컴퓨터 안에서 글로 바꿔요. 큰 모델일수록 정확하지만 받는 데 오래 걸리고 "
                  "느려요",
        .polishSection = "다듬기",
        .summaryModelTitle = "다듬는 모델",
        .summaryModelDetail = "Claude Sonnet이 말한 대로 더 정확히 다듬어요. Haiku는 조금 더 빠르고 싸지만 "
                              "가끔 말을 보태거나 빼요. GPT-6 Luna는 ChatGPT로 다듬어요",
        .billingTitle = "다듬는 돈",
        .otherSection = "그 밖에",
        .terminalTitle = "터미널에 바로 보내기",
        .terminalDetail = "터미널(Ghostty 등)이 앞에 있으면 tmux에서 커서가 있는 칸에 다듬은 글을 넣고 "
                          "Enter까지 눌러요. 다듬지 못한 글은 넣기만 해요",
        .pasteTitle = "커서 자리에 바로 써 넣기",
        .allowPaste = "허용하러 가기",
        .submitAppsNote = "이 앱들에서는 써 넣은 뒤 Enter까지 눌러 바로 보내요. 다듬지 못한 글은 넣기만 해요",
        .removeSubmitApp = "빼기",
        .addSubmitApp = "앱 더하기…",
        .chooserTitle = "앱 고르기",
        .chooserEmpty = "고를 수 있는 앱이 없어요",
        .choose = "고르기",
        .loginTitle = mac ? "맥을 켜면 저절로 켜기" : "컴퓨터를 켜면 저절로 켜기",
        .onboardingTitle = "처음 안내",
        .onboardingDetail = "처음 켰을 때 본 안내를 한 단계씩 다시 따라가요",
        .showOnboarding = "처음 안내 다시 보기",
        // Onboarding
        .back = "이전",
        .keySaved = "넣었어요",
        .keySaveFailed =
            mac ? "키체인에 넣지 못했어요. 다시 해 보세요" : "키링에 넣지 못했어요. 다시 해 보세요",
        .keyStorage = mac ? "키는 이 맥의 키체인에만 둬요" : "키는 이 컴퓨터의 키링에만 둬요",
        .tryNote = "클립보드에도 넣어 두었어요. 이제 어디서든 fn으로 말하면 돼요",
    };
}

} // namespace wordlark::ViewTexts
