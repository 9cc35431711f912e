/*
 * Checks which summary providers installedAgents reports for a given home folder. Each case plants
 * files, folders or links in a temporary folder that SetUp has made the HOME of the process, then
 * compares the returned set with the expected one. HOME is shared by the whole process, so
 * TearDown puts the saved value back.
 */
#include "summary/installed_agents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wordlark {
namespace {

using Providers = std::set<SummaryProvider>;

constexpr auto claude = SummaryProvider::claude;
constexpr auto chatGPT = SummaryProvider::chatGPT;

// What is planted under the temporary home folder.
struct Entry {
    // A script and a plain file have the same contents and differ in the owner's execute bit
    // alone.
    enum class Kind { script, plainFile, folder, linkToScript, danglingLink };
    Kind kind;
    // Relative to the temporary home folder; missing parent folders are created by plant.
    std::string path;
};

struct Case {
    std::string name;
    std::vector<Entry> entries;
    Providers expected;
};

using Kind = Entry::Kind;

// The ASSERT macros leave just the function or lambda they stand in, so a failed step is recorded
// while the calling test goes on.
void plant(const QString& home, const Entry& entry) {
    const QString path = home + "/" + QString::fromStdString(entry.path);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const auto writeScript = [](const QString& at, bool executable) {
        QFile file(at);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        auto permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) {
            permissions |= QFile::ExeOwner;
        }
        ASSERT_TRUE(file.setPermissions(permissions));
    };
    switch (entry.kind) {
    case Kind::script:
        writeScript(path, true);
        break;
    case Kind::plainFile:
        writeScript(path, false);
        break;
    case Kind::folder:
        ASSERT_TRUE(QDir().mkpath(path));
        // The execute bit on a folder means it may be entered. Setting it here shows that
        // permission bits alone do not make an agent; a regular file is needed.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        break;
    case Kind::linkToScript: {
        // The target lies outside the searched places, so the agent can be found through the link
        // alone.
        const QString target = home + "/elsewhere/agent";
        ASSERT_TRUE(QDir().mkpath(home + "/elsewhere"));
        writeScript(target, true);
        ASSERT_TRUE(QFile::link(target, path));
        break;
    }
    case Kind::danglingLink:
        // Creating a symbolic link does not need its target, and nothing creates the missing
        // folder.
        ASSERT_TRUE(QFile::link(home + "/missing/agent", path));
        break;
    }
}

class InstalledAgentsTest : public ::testing::TestWithParam<Case> {
protected:
    // A skip returns before HOME is touched. TearDown still runs then, finds savedHome empty and
    // changes nothing.
    void SetUp() override {
        // The system-wide places are searched too; an agent really installed there would decide the answer.
        for (const char* path : {"/opt/homebrew/bin/claude", "/usr/local/bin/claude",
                                 "/opt/homebrew/bin/codex", "/usr/local/bin/codex"}) {
            if (QFileInfo::exists(QString::fromLatin1(path))) {
                GTEST_SKIP() << path << " exists on this machine";
            }
        }
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        // installedAgents takes no argument, so the environment is the way to point it at the
        // planted folder.
        qputenv("HOME", home.path().toLocal8Bit());
    }

    void TearDown() override {
        if (savedHome) {
            qputenv("HOME", *savedHome);
        }
    }

    // Deletes the folder with its planted entries when the fixture is destroyed.
    QTemporaryDir home;
    std::optional<QByteArray> savedHome;
};

TEST_P(InstalledAgentsTest, FindsTheAgentsUnderTheHomeFolder) {
    for (const auto& entry : GetParam().entries) {
        plant(home.path(), entry);
    }
    EXPECT_EQ(installedAgents(), GetParam().expected);
}

// GoogleTest builds the test names from the last argument, so case names must be unique and free
// of spaces and punctuation. An agent called codex is reported as chatGPT, and the final case
// shows that both the file name and its folder must match.
INSTANTIATE_TEST_SUITE_P(
    Homes, InstalledAgentsTest,
    ::testing::Values(Case{"nothing", {}, {}},
                      Case{"claudeInLocalBin", {{Kind::script, ".local/bin/claude"}}, {claude}},
                      Case{"claudeInItsOwnFolder", {{Kind::script, ".claude/local/claude"}}, {claude}},
                      Case{"codexInLocalBin", {{Kind::script, ".local/bin/codex"}}, {chatGPT}},
                      Case{"both",
                           {{Kind::script, ".local/bin/claude"}, {Kind::script, ".local/bin/codex"}},
                           {claude, chatGPT}},
                      Case{"notExecutable",
                           {{Kind::plainFile, ".local/bin/claude"}, {Kind::plainFile, ".local/bin/codex"}},
                           {}},
                      Case{"folderWithExecutableBits",
                           {{Kind::folder, ".local/bin/claude"}, {Kind::folder, ".local/bin/codex"}},
                           {}},
                      Case{"linkToAnExecutable", {{Kind::linkToScript, ".local/bin/codex"}}, {chatGPT}},
                      Case{"danglingLink", {{Kind::danglingLink, ".local/bin/claude"}}, {}},
                      Case{"otherNamesIgnored",
                           {{Kind::script, ".local/bin/claude-code"}, {Kind::script, "bin/codex"}},
                           {}}),
    [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace wordlark
