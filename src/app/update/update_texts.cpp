/*
 * Chooses the update window's wording from a check's result alone. message() gives the headline
 * and detail() the line below it, and both switch over the same results, so a new result needs a
 * case in each.
 */
#include "app/update/update_texts.h"

namespace wordlark::UpdateTexts {

using Result = UpdateCheck::Result;

// Version numbers are written after a colon: the particle after a number would depend on how it is read.
std::string message(Result result, std::string_view offeredVersion) {
    switch (result) {
    case Result::checking:
        return "새 버전이 있는지 확인하고 있어요…";
    case Result::newer:
        return "새 버전이 나왔어요: " + std::string(offeredVersion);
    case Result::upToDate:
        return "지금 가장 새 버전을 쓰고 있어요.";
    case Result::noFeed:
        return "이 Wordlark에는 새 버전을 확인할 주소가 없어요.";
    case Result::failed:
        return "새 버전을 확인하지 못했어요.";
    }
    // Reached only by a value outside the listed results. With no default case, a compiler can
    // warn when a result is left out.
    return {};
}

std::string detail(Result result, std::string_view currentVersion) {
    switch (result) {
    case Result::checking:
        return {};
    // Both results name the running version: under an offer of a newer one it lets the user
    // compare the two.
    case Result::newer:
    case Result::upToDate:
        return "지금 쓰는 버전: " + std::string(currentVersion);
    case Result::noFeed:
        return "새 버전은 Wordlark를 받은 곳에서 확인해 주세요.";
    case Result::failed:
        return "인터넷 연결을 확인한 뒤 다시 해 보세요.";
    }
    return {};
}

std::string openFailed(std::string_view address) {
    return "내려받는 곳을 열지 못했어요. 이 주소로 가 주세요: " + std::string(address);
}

} // namespace wordlark::UpdateTexts
