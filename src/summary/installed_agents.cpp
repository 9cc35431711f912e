/*
 * Looks for each agent with the search its runner uses, anew on every call and without starting
 * it; the set is empty when neither is found.
 */
#include "summary/installed_agents.h"

#include "platform/executable_file.h"
#include "summary/claude_code_summarizer.h"
#include "summary/codex_summarizer.h"

#include <QDir>
#include <QString>

namespace wordlark {

std::set<SummaryProvider> installedAgents() {
    const std::string home = QDir::homePath().toStdString();
    std::set<SummaryProvider> found;
    if (ClaudeCodeSummarizer::executable(home, isExecutableFile)) {
        found.insert(SummaryProvider::claude);
    }
    if (CodexSummarizer::executable(home, isExecutableFile)) {
        found.insert(SummaryProvider::chatGPT);
    }
    return found;
}

} // namespace wordlark
