#include "app/setup/speech_model_model.h"
#include "support/fake_log.h"
#include "support/fake_settings_store.h"
#include "support/local_http_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using SpeechModelTexts::State;
using Status = SpeechModelTexts::Status;

constexpr std::int64_t MiB = std::int64_t{1} << 20;
const QString turbo = QStringLiteral("large-v3-turbo-q5_0");

// The model over real downloads into a folder of its own, from a server on this machine that answers 404
// unless a test gives it replies. Nothing is installed at first.
class SpeechModelModelTest : public testing::Test {
protected:
    // Made on first use, so that a test first shapes the folder and the settings.
    SpeechModelModel& model() {
        if (!model_) {
            model_ = std::make_unique<SpeechModelModel>(downloads, settings);
        }
        return *model_;
    }

    static const SpeechModelInfo& info(std::string_view name) { return *SpeechModelCatalogue::find(name); }

    void install(std::string_view name) {
        std::filesystem::create_directories(downloads.folder());
        std::ofstream(downloads.path(info(name))) << "ggml";
    }

    QString row(int index, SpeechModelChoiceList::Role role) {
        return model().choices()->data(model().choices()->index(index), role).toString();
    }

    fakes::FakeSettingsStore settings;
    fakes::FakeLog log;
    QTemporaryDir folder;
    fakes::LocalHttpServer server;
    SpeechModelDownloads downloads{std::filesystem::path(folder.path().toStdString()) / "models",
                                   QUrl(server.base()), log};

private:
    std::unique_ptr<SpeechModelModel> model_;
};

TEST_F(SpeechModelModelTest, WithNothingInstalledTheDefaultModelIsChosenAndMissing) {
    EXPECT_EQ(model().chosen(), turbo);
    EXPECT_EQ(model().chosenIndex(), 0);
    EXPECT_FALSE(model().installed());
    EXPECT_FALSE(model().downloading());
    EXPECT_EQ(model().statusLine(), QStringLiteral("아직 받지 않았어요 · 547MB"));
    EXPECT_EQ(model().downloadTitle(), QStringLiteral("받기"));
    EXPECT_EQ(model().failure(), QString());
    EXPECT_EQ(model().removeQuestion(), QStringLiteral("large-v3-turbo-q5_0 모델을 지울까요?"));
    EXPECT_EQ(model().status(), (Status{State::missing, 0, ""}));

    // Every model of the catalogue, in its order.
    const auto catalogue = SpeechModelCatalogue::models();
    ASSERT_EQ(model().choices()->rowCount(), static_cast<int>(catalogue.size()));
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        EXPECT_EQ(row(static_cast<int>(index), SpeechModelChoiceList::nameRole).toStdString(),
                  catalogue[index].name);
    }
    EXPECT_EQ(row(0, SpeechModelChoiceList::detailRole), QStringLiteral("547MB · 기본"));
    EXPECT_EQ(row(2, SpeechModelChoiceList::detailRole), QStringLiteral("2.9GB"));
}

TEST_F(SpeechModelModelTest, ChoosingStoresTheCatalogueNameAndIgnoresOthers) {
    settings.values.insert(QStringLiteral("speechModel"), QStringLiteral("huge-v9"));
    EXPECT_EQ(model().chosen(), turbo) << "an unknown stored name reads as the default";

    QSignalSpy changes(&model(), &SpeechModelModel::changed);
    model().choose(QStringLiteral("small"));
    EXPECT_EQ(settings.values.value(QStringLiteral("speechModel")), QVariant(QStringLiteral("small")));
    EXPECT_EQ(model().chosen(), QStringLiteral("small"));
    EXPECT_EQ(model().chosenIndex(), 4);
    EXPECT_EQ(model().statusLine(), QStringLiteral("아직 받지 않았어요 · 466MB"));
    EXPECT_EQ(changes.count(), 1);

    model().choose(QStringLiteral("huge-v9"));
    model().setChosenIndex(6);
    model().setChosenIndex(-1);
    EXPECT_EQ(model().chosen(), QStringLiteral("small"));
    EXPECT_EQ(changes.count(), 1);

    model().setChosenIndex(5);
    EXPECT_EQ(model().chosen(), QStringLiteral("base"));
    EXPECT_EQ(settings.values.value(QStringLiteral("speechModel")), QVariant(QStringLiteral("base")));
}

TEST_F(SpeechModelModelTest, AnotherInstalledModelHearsUntilTheChosenOneArrives) {
    install("large-v3-turbo-q5_0");
    settings.values.insert(QStringLiteral("speechModel"), QStringLiteral("medium"));

    EXPECT_FALSE(model().installed());
    EXPECT_EQ(model().status(), Status{}) << "a dictation can be heard";
    EXPECT_EQ(model().statusLine(),
              QStringLiteral("아직 받지 않았어요 · 1.5GB · 그동안 large-v3-turbo-q5_0 모델로 받아써요"));
    EXPECT_EQ(row(0, SpeechModelChoiceList::detailRole), QStringLiteral("547MB · 기본 · 받아 둠"));
    EXPECT_TRUE(
        model().choices()->data(model().choices()->index(0), SpeechModelChoiceList::installedRole).toBool());

    model().choose(turbo);
    EXPECT_TRUE(model().installed());
    EXPECT_EQ(model().statusLine(), QStringLiteral("받아 두었어요 · 547MB"));
}

TEST_F(SpeechModelModelTest, ADownloadShowsWhatHasArrivedAndCanBeStopped) {
    // Left by an earlier cut: the download continues from it.
    std::filesystem::create_directories(downloads.folder());
    const auto part = downloads.folder() / (info(turbo.toStdString()).fileName() + ".part");
    std::ofstream(part).close();
    std::filesystem::resize_file(part, 123 * MiB);
    server.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);

    model().download();
    EXPECT_TRUE(model().downloading());
    EXPECT_FALSE(model().installed());
    EXPECT_DOUBLE_EQ(model().progress(), 0.224);
    EXPECT_EQ(model().progressText(), QStringLiteral("받는 중 · 123MB / 547MB"));
    EXPECT_EQ(model().statusLine(), model().progressText());
    EXPECT_EQ(model().status(), (Status{State::downloading, 22, ""}));
    EXPECT_EQ(row(0, SpeechModelChoiceList::detailRole), QStringLiteral("547MB · 기본 · 받는 중 22%"));

    // Choosing another model leaves the download running; the state still counts it.
    model().choose(QStringLiteral("base"));
    EXPECT_FALSE(model().downloading());
    EXPECT_EQ(model().progressText(), QString());
    EXPECT_EQ(model().status(), (Status{State::downloading, 22, ""}));
    EXPECT_TRUE(downloads.isDownloading(info(turbo.toStdString())));

    model().choose(turbo);
    QSignalSpy changes(&model(), &SpeechModelModel::changed);
    model().cancel();
    EXPECT_FALSE(model().downloading());
    EXPECT_FALSE(downloads.isDownloading(info(turbo.toStdString())));
    EXPECT_EQ(model().status(), (Status{State::missing, 0, ""}));
    EXPECT_EQ(model().failure(), QString()) << "stopping is no failure";
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SpeechModelModelTest, AFailedDownloadSaysWhyForItsModelUntilTheNextTry) {
    QSignalSpy failures(&downloads, &SpeechModelDownloads::failed);
    model().download();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 5000));
    const QString why = failures.front().at(1).toString();
    ASSERT_FALSE(why.isEmpty());

    EXPECT_FALSE(model().downloading());
    EXPECT_EQ(model().failure(), why);
    EXPECT_EQ(model().downloadTitle(), QStringLiteral("다시 받기"));
    EXPECT_EQ(model().status(), (Status{State::missing, 0, why.toStdString()}));

    // The failure belongs to its model.
    model().choose(QStringLiteral("small"));
    EXPECT_EQ(model().failure(), QString());
    EXPECT_EQ(model().downloadTitle(), QStringLiteral("받기"));
    model().choose(turbo);
    EXPECT_EQ(model().failure(), why);

    // Trying again forgets it at once.
    server.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
    model().download();
    EXPECT_TRUE(model().downloading());
    EXPECT_EQ(model().failure(), QString());
    EXPECT_EQ(model().downloadTitle(), QStringLiteral("받기"));
}

TEST_F(SpeechModelModelTest, AnArrivedModelIsInstalledAndItsOldFailureGone) {
    QSignalSpy failures(&downloads, &SpeechModelDownloads::failed);
    model().download();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 5000));
    ASSERT_FALSE(model().failure().isEmpty());

    // The downloads tell of a model once its file is in place.
    install(turbo.toStdString());
    emit downloads.installed(turbo);
    EXPECT_TRUE(model().installed());
    EXPECT_EQ(model().failure(), QString());
    EXPECT_EQ(model().status(), Status{});
}

TEST_F(SpeechModelModelTest, RemovingDeletesTheChosenModelsFileAndSaysWhenItCannot) {
    install(turbo.toStdString());
    install("base");
    ASSERT_TRUE(model().installed());

    model().remove();
    EXPECT_FALSE(model().installed());
    EXPECT_FALSE(std::filesystem::exists(downloads.path(info(turbo.toStdString()))));
    EXPECT_TRUE(std::filesystem::exists(downloads.path(info("base"))));
    EXPECT_EQ(model().status(), Status{}) << "base still hears";
    EXPECT_EQ(model().failure(), QString());

    model().remove();
    EXPECT_EQ(model().failure(), QStringLiteral("모델을 지우지 못했어요. 다시 해 보세요"));
}

TEST_F(SpeechModelModelTest, TheFirstRunDownloadsOnlyWhenNoModelIsInstalledOrOnItsWay) {
    install("small");
    server.reply(fakes::LocalHttpServer::Reply::Mode::neverAnswer);
    model().downloadIfNoneInstalled();
    EXPECT_FALSE(model().downloading()) << "small hears meanwhile";

    std::filesystem::remove(downloads.path(info("small")));
    model().refresh();
    model().downloadIfNoneInstalled();
    EXPECT_TRUE(model().downloading());
    model().downloadIfNoneInstalled();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.front().path, "/ggml-large-v3-turbo-q5_0.bin");
}

TEST_F(SpeechModelModelTest, AUsersOwnWhisperCliNeedsNoModel) {
    settings.values.insert(QStringLiteral("whisperCommand"), QStringLiteral("/opt/whisper/bin/whisper-cli"));
    EXPECT_EQ(model().status(), Status{});
    model().downloadIfNoneInstalled();
    EXPECT_FALSE(model().downloading());
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.isEmpty());
    // The models stay as they are for the day the setting goes.
    EXPECT_EQ(model().statusLine(), QStringLiteral("아직 받지 않았어요 · 547MB"));
}

TEST_F(SpeechModelModelTest, ObserversHearOnlyOfChanges) {
    QSignalSpy changes(&model(), &SpeechModelModel::changed);
    model().refresh();
    model().choose(turbo);
    EXPECT_EQ(changes.count(), 0);

    install("base");
    model().refresh();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(row(5, SpeechModelChoiceList::detailRole), QStringLiteral("142MB · 받아 둠"));
}

} // namespace
} // namespace wordlark
