/*
 * Drives the model downloader against a local HTTP server with scripted replies and checks the
 * files, signals, requests and log lines that result. A download collects bytes in a `.part` file
 * and ends as an installed model only once the hash matches. Interruptions keep the partial file
 * so that a later start can ask for the rest, while cancelling or a failed hash removes it. Tests
 * queue replies before the request that consumes them, call start(), and run the event loop until
 * the download is no longer active. Two parameterized groups cover partial files that cannot be
 * continued and failures that install nothing.
 */
#include "support/fake_log.h"
#include "support/local_http_server.h"
#include "transcription/speech_model_downloads.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

namespace fs = std::filesystem;
using Reply = fakes::LocalHttpServer::Reply;
using Mode = Reply::Mode;
using testing::HasSubstr;
using namespace std::chrono_literals;

// Larger than the 3000 bytes after which the interrupted replies stop, so 5000 bytes are left to
// resume.
constexpr qsizetype modelSize = 8000;

// Bytes that repeat nowhere near a 3000-byte offset, so a piece out of place changes the hash.
QByteArray modelBytes() {
    QByteArray bytes;
    for (qsizetype i = 0; i < modelSize; ++i) {
        // The product alone would repeat every 256 bytes; the slowly growing quotient shifts each
        // round. Byte 0 is 0, byte 256 is 1 and byte 3000 is 19.
        bytes.append(static_cast<char>((i * 7 + i / 251) % 256));
    }
    return bytes;
}

// Keep this order: the hash is computed from the body and the model entry is built from the hash,
// and globals in one file are initialized from top to bottom.
const QByteArray body = modelBytes();
const std::string sha1 = QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().toStdString();
const SpeechModelInfo model{"tiny-test", modelSize, sha1};

// Builds a 206 reply whose body starts at `from` while its header claims `rangeStart`, so a test
// can make the two disagree. With 3000 for both, it sends 5000 bytes labelled `bytes
// 3000-7999/8000`. The total is text so that a test can announce a size unrelated to the body.
Reply partialContent(qsizetype from, qsizetype rangeStart, QByteArray total = QByteArray::number(modelSize)) {
    return {Mode::answer,
            206,
            body.mid(from),
            {{"Content-Range", "bytes " + QByteArray::number(rangeStart) + "-" +
                                   QByteArray::number(rangeStart + modelSize - from - 1) + "/" + total}},
            0};
}

// A missing file and an empty one both read as empty, so tests that care about the difference also
// check that the file exists.
QByteArray readFile(const fs::path& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Returns nothing because the ASSERT macros leave the function with a plain return. A failure here
// does not by itself stop the calling test.
void writeFile(const fs::path& file, const QByteArray& bytes) {
    fs::create_directories(file.parent_path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

bool mentions(const std::vector<fakes::FakeLog::Line>& lines, const std::string& text) {
    return std::ranges::any_of(
        lines, [&](const auto& line) { return line.message.find(text) != std::string::npos; });
}

// A models folder in a temporary folder, served by the local server under "/models".
class SpeechModelDownloadsTest : public ::testing::Test {
protected:
    // Runs the event loop until the download of `info` has ended, one way or another.
    bool settle(const SpeechModelInfo& info = model) {
        // Also true at once if no download ever began, so callers must check the signals or files
        // afterwards. False means five seconds passed with the download still active.
        return QTest::qWaitFor([&] { return !downloads->isDownloading(info); }, 5000);
    }
    bool receivedUpTo(std::int64_t bytes) {
        return QTest::qWaitFor(
            [&] {
                const auto progress = downloads->progress(model);
                // Waits for the exact count and not for at least that many, which works because
                // the server stalls at precisely that byte.
                return progress && progress->received == bytes;
            },
            5000);
    }
    std::string failure() const {
        // The first signal argument is the model's name and the second is the message for the
        // user.
        return failed.isEmpty() ? std::string() : failed.last().at(1).toString().toStdString();
    }

    // Member order matters: the paths need the folder, the downloader needs the server's address
    // and the log, and the spies need the downloader. Destruction runs in reverse, so the
    // downloader goes before the log, the server and the folder it uses.
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "models";
    const fs::path modelPath = folder / "ggml-tiny-test.bin";
    const fs::path partPath = folder / "ggml-tiny-test.bin.part";
    fakes::LocalHttpServer server;
    fakes::FakeLog log;
    // Without the trailing slash, which the downloads add.
    const QUrl base{server.base() + "/models"};
    std::unique_ptr<SpeechModelDownloads> downloads =
        std::make_unique<SpeechModelDownloads>(folder, base, log);
    // These spies watch the downloader created above. A test that replaces it needs new spies for
    // the replacement.
    QSignalSpy progressed{downloads.get(), &SpeechModelDownloads::progressed};
    QSignalSpy installed{downloads.get(), &SpeechModelDownloads::installed};
    QSignalSpy failed{downloads.get(), &SpeechModelDownloads::failed};
    QSignalSpy cancelled{downloads.get(), &SpeechModelDownloads::cancelled};
};

TEST_F(SpeechModelDownloadsTest, InstallsTheVerifiedFileWithProgressUpToItsSize) {
    server.reply(200, body);
    downloads->start(model);
    EXPECT_TRUE(downloads->isDownloading(model));
    ASSERT_TRUE(settle());

    ASSERT_EQ(installed.size(), 1) << failure();
    EXPECT_EQ(installed.at(0).at(0).toString(), QStringLiteral("tiny-test"));
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(readFile(modelPath), body);
    EXPECT_FALSE(fs::exists(partPath));
    EXPECT_TRUE(downloads->isInstalled(model));
    ASSERT_FALSE(progressed.isEmpty());
    EXPECT_EQ(progressed.last().at(1).toLongLong(), modelSize);
    EXPECT_EQ(progressed.last().at(2).toLongLong(), modelSize);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/models/ggml-tiny-test.bin");
    // With no partial file on disk the request must ask for the whole model.
    EXPECT_TRUE(server.requests[0].header("Range").isEmpty());
}

TEST_F(SpeechModelDownloadsTest, ReportsProgressAsBytesArriveAndCancelRemovesThePartialFile) {
    // Sends 3000 of the 8000 bytes and then holds the connection open, so the download stays
    // active until the test acts.
    server.reply({Mode::stallMidway, 200, body, {}, 3000});
    downloads->start(model);
    ASSERT_TRUE(receivedUpTo(3000));
    EXPECT_EQ(downloads->progress(model)->total, modelSize);
    ASSERT_FALSE(progressed.isEmpty());
    EXPECT_EQ(progressed.last().at(1).toLongLong(), 3000);
    EXPECT_EQ(progressed.last().at(2).toLongLong(), modelSize);
    EXPECT_EQ(readFile(partPath), body.left(3000));

    downloads->cancel(model);
    // Checked without running the event loop, so cancel() must emit its signal and delete the file
    // before it returns.
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_FALSE(downloads->isDownloading(model));
    EXPECT_FALSE(fs::exists(partPath));

    // The next start begins afresh.
    server.reply(200, body);
    downloads->start(model);
    ASSERT_TRUE(settle());
    EXPECT_EQ(installed.size(), 1) << failure();
    EXPECT_TRUE(failed.isEmpty());
    ASSERT_EQ(server.requests.size(), 2);
    // No Range header, since cancelling left nothing to continue.
    EXPECT_TRUE(server.requests[1].header("Range").isEmpty());
    EXPECT_EQ(readFile(modelPath), body);
}

TEST_F(SpeechModelDownloadsTest, ACutDownloadKeepsItsPartialFileAndTheNextStartAsksForTheRest) {
    server.reply({Mode::cutShort, 200, body, {}, 3000});
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_THAT(failure(), HasSubstr("연결이 끊겼어요"));
    EXPECT_EQ(readFile(partPath), body.left(3000));
    EXPECT_FALSE(downloads->isInstalled(model));

    // The 5000 bytes sent here complete the 3000 kept from the cut transfer, and the hash covers
    // both parts together.
    server.reply(partialContent(3000, 3000));
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(installed.size(), 1) << failure();
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].header("Range"), "bytes=3000-");
    EXPECT_EQ(readFile(modelPath), body);
    EXPECT_FALSE(fs::exists(partPath));
}

TEST_F(SpeechModelDownloadsTest, ClosingDuringADownloadKeepsThePartialFileForTheNextRun) {
    server.reply({Mode::stallMidway, 200, body, {}, 3000});
    downloads->start(model);
    ASSERT_TRUE(receivedUpTo(3000));
    // Destroying the downloader counts as neither failure nor cancellation: the partial file stays
    // and no signal is sent.
    downloads.reset();
    EXPECT_EQ(readFile(partPath), body.left(3000));
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_TRUE(cancelled.isEmpty());

    downloads = std::make_unique<SpeechModelDownloads>(folder, base, log);
    QSignalSpy installedNow(downloads.get(), &SpeechModelDownloads::installed);
    server.reply(partialContent(3000, 3000));
    downloads->start(model);
    ASSERT_TRUE(settle());
    EXPECT_EQ(installedNow.size(), 1);
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].header("Range"), "bytes=3000-");
    EXPECT_EQ(readFile(modelPath), body);
}

TEST_F(SpeechModelDownloadsTest, OneModelDownloadsOnceAndNotAgainWhenInstalled) {
    server.reply(200, body);
    // The second reply is there so that a wrongly repeated request would be answered and counted,
    // not left waiting.
    server.reply(200, body);
    downloads->start(model);
    downloads->start(model);
    ASSERT_TRUE(settle());
    EXPECT_EQ(installed.size(), 1);

    downloads->start(model);
    EXPECT_FALSE(downloads->isDownloading(model));
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(SpeechModelDownloadsTest, DifferentModelsDownloadSideBySide) {
    // Same size and hash under another name, so both can be served from the same bytes but are
    // stored in separate files.
    const SpeechModelInfo other{"other-test", modelSize, sha1};
    server.reply({Mode::stallMidway, 200, body, {}, 3000});
    downloads->start(model);
    ASSERT_TRUE(receivedUpTo(3000));

    server.reply(200, body);
    downloads->start(other);
    ASSERT_TRUE(settle(other));
    ASSERT_EQ(installed.size(), 1) << failure();
    EXPECT_EQ(installed.at(0).at(0).toString(), QStringLiteral("other-test"));
    EXPECT_EQ(readFile(folder / "ggml-other-test.bin"), body);
    // The first transfer is still stalled at this point, so finishing one model must not end the
    // other.
    EXPECT_TRUE(downloads->isDownloading(model));
}

TEST_F(SpeechModelDownloadsTest, TooLittleFreeSpaceFailsBeforeAskingTheServer) {
    // 2 to the power 60 is about 1.15 billion GB, more than the test disk can be expected to have
    // free.
    const SpeechModelInfo huge{"huge-test", std::int64_t{1} << 60, sha1};
    downloads->start(huge);
    // There is no settle() before this check because start() itself must report the failure. No
    // reply is queued either.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("huge-test"));
    EXPECT_THAT(failure(), HasSubstr("저장 공간이 모자라요"));
    EXPECT_THAT(failure(), HasSubstr("GB 있어야 해요"));
    EXPECT_FALSE(downloads->isDownloading(huge));
    EXPECT_FALSE(fs::exists(folder / "ggml-huge-test.bin.part"));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(SpeechModelDownloadsTest, ADiskThatFillsUpFailsAndRemovesThePartialFile) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to write to";
    }
    // Every write to /dev/full fails as on a full disk.
    fs::create_directories(folder);
    fs::create_symlink("/dev/full", partPath);
    server.reply(200, body);
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_THAT(failure(), HasSubstr("저장하지 못했어요"));
    // Looks at the link itself. A plain exists() would follow it to /dev/full and would not show
    // whether the link was removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(partPath)));
    EXPECT_FALSE(downloads->isInstalled(model));
}

TEST_F(SpeechModelDownloadsTest, ATransferThatStallsFailsAndKeepsWhatArrived) {
    // A separate downloader with a 300 ms limit on silence, so the stalled reply fails well before
    // the five-second wait ends.
    SpeechModelDownloads patient(folder, base, log, 300ms);
    QSignalSpy patientFailed(&patient, &SpeechModelDownloads::failed);
    server.reply({Mode::stallMidway, 200, body, {}, 3000});
    patient.start(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !patient.isDownloading(model); }, 5000));
    ASSERT_EQ(patientFailed.size(), 1);
    EXPECT_THAT(patientFailed.at(0).at(1).toString().toStdString(), HasSubstr("서버가 응답하지 않아"));
    EXPECT_EQ(readFile(partPath), body.left(3000));
}

TEST_F(SpeechModelDownloadsTest, NoServerAtTheAddressAsksToCheckTheConnection) {
    QTcpServer closed;
    // Listening briefly yields a free port number; after close() nothing answers there, so the
    // connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    SpeechModelDownloads unreachable(folder, nowhere, log);
    QSignalSpy unreachableFailed(&unreachable, &SpeechModelDownloads::failed);
    unreachable.start(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unreachable.isDownloading(model); }, 5000));
    ASSERT_EQ(unreachableFailed.size(), 1);
    EXPECT_THAT(unreachableFailed.at(0).at(1).toString().toStdString(),
                HasSubstr("인터넷 연결을 확인해 주세요"));
    EXPECT_FALSE(fs::exists(partPath));
}

TEST_F(SpeechModelDownloadsTest, AnAddressNeitherHttpsNorOnThisMachineIsRefusedAtOnce) {
    // The fourth address begins like the local one but belongs to another host, so the whole host
    // name must be compared. The last has neither scheme nor host.
    for (const char* address : {"http://example.com/models/", "ftp://127.0.0.1/models/",
                                "file:///tmp/models/", "http://127.0.0.1.example.com/models/", "models/"}) {
        SCOPED_TRACE(address);
        // A new log for each address lets the check expect exactly one error every time.
        fakes::FakeLog refusals;
        SpeechModelDownloads unsafe(folder, QUrl(QString::fromLatin1(address)), refusals);
        QSignalSpy refused(&unsafe, &SpeechModelDownloads::failed);
        unsafe.start(model);
        ASSERT_EQ(refused.size(), 1);
        EXPECT_THAT(refused.at(0).at(1).toString().toStdString(), HasSubstr("안전하지 않아"));
        EXPECT_FALSE(unsafe.isDownloading(model));
        // The refusal must come before anything touches the disk, so not even the models folder is
        // created.
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(refusals.errors().size(), 1u);
    }
}

TEST_F(SpeechModelDownloadsTest, ARedirectToThisMachineIsFollowed) {
    // The first reply only points elsewhere and the second serves the file there. The installed
    // name still comes from the model and not from the address.
    server.reply(
        {Mode::answer, 302, {}, {{"Location", (server.base() + "/mirror/ggml-tiny-test.bin").toUtf8()}}, 0});
    server.reply(200, body);
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(installed.size(), 1) << failure();
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].path, "/mirror/ggml-tiny-test.bin");
    EXPECT_EQ(readFile(modelPath), body);
}

TEST_F(SpeechModelDownloadsTest, ARedirectToPlainHttpElsewhereIsRefused) {
    server.reply({Mode::answer, 302, {}, {{"Location", "http://example.com/ggml-tiny-test.bin"}}, 0});
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_THAT(failure(), HasSubstr("안전하지 않은 주소로 넘겨서"));
    EXPECT_TRUE(installed.isEmpty());
    // The log has to name the refused target, which the check on the user's message does not
    // cover.
    EXPECT_TRUE(mentions(log.errors(), "http://example.com/ggml-tiny-test.bin"));
}

TEST_F(SpeechModelDownloadsTest, RemoveDeletesTheInstalledFileOnlyOnce) {
    QSignalSpy removed(downloads.get(), &SpeechModelDownloads::removed);
    writeFile(modelPath, body);
    ASSERT_TRUE(downloads->isInstalled(model));
    EXPECT_TRUE(downloads->remove(model));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_FALSE(fs::exists(modelPath));
    EXPECT_FALSE(downloads->isInstalled(model));

    // Removing a model that is not there returns false, sends no second signal and logs an error.
    EXPECT_FALSE(downloads->remove(model));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(SpeechModelDownloadsTest, CancelWithoutADownloadRemovesALeftoverPartialFile) {
    writeFile(partPath, body.left(3000));
    downloads->cancel(model);
    EXPECT_FALSE(fs::exists(partPath));
    // The leftover is deleted, but no signal is sent because no running download was stopped.
    EXPECT_TRUE(cancelled.isEmpty());
}

// A partial file the server's answer does not continue: the download starts over from the first byte.
struct StartOver {
    const char* what;
    // Written to disk before the start; its length decides the first Range header.
    QByteArray partial;
    std::vector<Reply> replies;
    // The Range header of each request, empty for none.
    std::vector<QByteArray> ranges;
};

// GoogleTest finds this by argument type and prints the short case name instead of the raw bytes
// of the parameter.
void PrintTo(const StartOver& c, std::ostream* out) {
    *out << c.what;
}

class SpeechModelDownloadsStartOver : public SpeechModelDownloadsTest,
                                      public ::testing::WithParamInterface<StartOver> {};

TEST_P(SpeechModelDownloadsStartOver, InstallsTheWholeFile) {
    const StartOver& c = GetParam();
    writeFile(partPath, c.partial);
    for (const Reply& reply : c.replies) {
        server.reply(reply);
    }
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(installed.size(), 1) << failure();
    EXPECT_EQ(readFile(modelPath), body);
    // Comparing the counts first keeps the loop within bounds and catches an extra or missing
    // request.
    ASSERT_EQ(server.requests.size(), static_cast<qsizetype>(c.ranges.size()));
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
        EXPECT_EQ(server.requests[static_cast<qsizetype>(i)].header("Range"), c.ranges[i]) << i;
    }
}

// In the first case a 200 reply carries the whole file, so the 3000 old bytes must be discarded
// and one request is enough. In the second, 9000 bytes exceed the model's 8000, the server answers
// 416, and a request without a range follows. In the third, the reply starts at byte 1000 although
// 3000 was asked for, so it cannot be appended and the file is requested again.
INSTANTIATE_TEST_SUITE_P(
    SpeechModelDownloads, SpeechModelDownloadsStartOver,
    ::testing::Values(StartOver{"serverIgnoresTheRange",
                                QByteArray(3000, 'x'),
                                {{Mode::answer, 200, body, {}, 0}},
                                {"bytes=3000-"}},
                      StartOver{"rangeNotSatisfiable",
                                QByteArray(9000, 'x'),
                                {{Mode::answer, 416, {}, {}, 0}, {Mode::answer, 200, body, {}, 0}},
                                {"bytes=9000-", ""}},
                      StartOver{"rangeStartsElsewhere",
                                body.left(3000),
                                {partialContent(1000, 1000), {Mode::answer, 200, body, {}, 0}},
                                {"bytes=3000-", ""}}),
    [](const auto& instance) { return std::string(instance.param.what); });

struct Failing {
    const char* what;
    QByteArray partial;
    // Served in this order, one for each request the download makes.
    std::vector<Reply> replies;
    // A part of the message shown to the user; `logged` is a part of the single error line.
    const char* message;
    std::string logged;
    // What is left of the partial file; empty for nothing.
    QByteArray kept;
};

void PrintTo(const Failing& c, std::ostream* out) {
    *out << c.what;
}

class SpeechModelDownloadsFailing : public SpeechModelDownloadsTest,
                                    public ::testing::WithParamInterface<Failing> {};

TEST_P(SpeechModelDownloadsFailing, InstallsNothingAndSaysWhy) {
    const Failing& c = GetParam();
    // Skipped when empty so that the case starts with no partial file at all and not with one of
    // zero length.
    if (!c.partial.isEmpty()) {
        writeFile(partPath, c.partial);
    }
    for (const Reply& reply : c.replies) {
        server.reply(reply);
    }
    downloads->start(model);
    ASSERT_TRUE(settle());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("tiny-test"));
    EXPECT_THAT(failure(), HasSubstr(c.message));
    EXPECT_TRUE(installed.isEmpty());
    EXPECT_FALSE(downloads->isInstalled(model));
    EXPECT_EQ(readFile(partPath), c.kept);
    // Reading alone cannot tell an emptied file from a removed one, so existence is checked as
    // well.
    EXPECT_EQ(fs::exists(partPath), !c.kept.isEmpty());
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr(c.logged));
}

QByteArray damaged() {
    QByteArray bytes = body;
    // Flips one bit and keeps the length at 8000, so only the hash can reveal the damage.
    bytes[4000] = static_cast<char>(bytes[4000] ^ 1);
    return bytes;
}

// What survives depends on whether the bytes may still be useful. A 404 or a lack of space leaves
// the 3000 good bytes for a later attempt, while a wrong hash removes them, since resuming would
// only repeat the mismatch. A second 416, now to a request without a range, is final and must not
// loop. The announced total of 9 quintillion still fits a signed 64-bit integer, so it is the
// space check that rejects it and not the number parsing.
INSTANTIATE_TEST_SUITE_P(
    SpeechModelDownloads, SpeechModelDownloadsFailing,
    ::testing::Values(
        Failing{"notFound", {}, {{Mode::answer, 404, {}, {}, 0}}, "찾지 못했어요", "HTTP 404", {}},
        Failing{"serverError", {}, {{Mode::answer, 503, "busy", {}, 0}}, "HTTP 503", "HTTP 503", {}},
        Failing{"notFoundWhileContinuing",
                body.left(3000),
                {{Mode::answer, 404, {}, {}, 0}},
                "찾지 못했어요",
                "HTTP 404",
                body.left(3000)},
        Failing{"damagedDownload", {}, {{Mode::answer, 200, damaged(), {}, 0}}, "손상", sha1, {}},
        Failing{"damagedPartialFile", QByteArray(3000, 'x'), {partialContent(3000, 3000)}, "손상", sha1, {}},
        Failing{"rangeRefusedTwice",
                QByteArray(9000, 'x'),
                {{Mode::answer, 416, {}, {}, 0}, {Mode::answer, 416, {}, {}, 0}},
                "HTTP 416",
                "416",
                {}},
        Failing{"announcedSizeExceedsFreeSpace",
                body.left(3000),
                {partialContent(3000, 3000, "9000000000000000000")},
                "저장 공간이 모자라요",
                "9000000000000000000",
                body.left(3000)}),
    [](const auto& instance) { return std::string(instance.param.what); });

TEST(SpeechModelDownloadsBaseUrl, TakesTheEnvironmentsFolderAddressOrTheBuiltInOne) {
    // The variable belongs to the whole process, so its earlier value is put back at the end for
    // the tests that follow.
    const QByteArray previous = qgetenv("WORDLARK_MODELS_URL");
    // An empty entry stands for an unset variable. The second address gains a trailing slash, and
    // the third already has one and stays as it is.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"", "https://huggingface.co/ggerganov/whisper.cpp/resolve/main/"},
        {"https://mirror.example/models", "https://mirror.example/models/"},
        {"http://127.0.0.1:8080/models/", "http://127.0.0.1:8080/models/"},
    };
    for (const auto& [configured, expected] : cases) {
        SCOPED_TRACE(configured.toStdString());
        if (configured.isEmpty()) {
            qunsetenv("WORDLARK_MODELS_URL");
        } else {
            qputenv("WORDLARK_MODELS_URL", configured);
        }
        EXPECT_EQ(SpeechModelDownloads::standardBaseUrl().toString(), expected);
    }
    if (previous.isEmpty()) {
        qunsetenv("WORDLARK_MODELS_URL");
    } else {
        qputenv("WORDLARK_MODELS_URL", previous);
    }
}

} // namespace
} // namespace wordlark
