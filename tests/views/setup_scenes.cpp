#include "platform/app_identifier.h"
#include "views/scenes.h"
#include "views/view_harness.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <cstdio>

namespace wordlark::fakes {
namespace {

// The settings fill the detail side of the main window; tall enough to show the whole screen.
constexpr QSize size{640, 1230};

QVariantMap setupView(ModelSet& models) {
    return {{"model", QVariant::fromValue(models.setup.get())},
            {"loginItem", QVariant::fromValue(models.loginItem.get())},
            {"speech", QVariant::fromValue(models.speech.get())},
            {"dictationKey", QVariant::fromValue(models.dictationKey.get())}};
}

// The top of the settings, after the key row was asked for another key and `key` was pressed.
QVariantMap keyAnswered(ModelSet& models, const std::string& key) {
    models.dictationKey->act();
    models.keyEvents.pressKey(key);
    models.keyEvents.releaseKey(key);
    return setupView(models);
}

void storeKey(ModelSet& models, SummaryProvider provider, const QByteArray& key) {
    models.keychain.items[{QString::fromUtf8(appIdentifier.data(), appIdentifier.size()),
                           APIKeyStore::account(provider)}] = key;
}

// A plain square icon file in the models' folder, for the application chooser.
std::string icon(ModelSet& models, const QString& name, const QColor& colour) {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = models.folder.filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path.toStdString();
}

// The settings with no speech model installed.
QVariantMap withoutSpeechModel(ModelSet& models) {
    models.uninstallSpeechModel(SpeechModelCatalogue::defaultModel().name);
    return setupView(models);
}

// Lets the keychain's coroutines end before the picture is taken.
void settleKeys() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
    }
}

const SceneRegistration registration{{
    {"setup-ready", "SetupView", size,
     [](ModelSet& models) {
         storeKey(models, SummaryProvider::claude, "sk-ant-saved");
         storeKey(models, SummaryProvider::chatGPT, "sk-saved");
         models.loginItemPort.current = LoginItemStatus::enabled;
         models.loginItem = std::make_unique<LoginItemModel>(models.loginItemPort, models.log);
         models.setup->refreshKeys();
         settleKeys();
         return setupView(models);
     }},
    {"setup-not-ready", "SetupView", size,
     [](ModelSet& models) {
         models.microphone.state = MicrophoneAccess::undetermined;
         models.inputMonitoring.granted = false;
         models.fnUsage.stored = std::int64_t{1};
         models.setup->refresh();
         models.setup->setApiKeyDraft(SummaryProvider::claude, "sk-ant-typed");
         return setupView(models);
     }},
    {"setup-key-listening",
     "SetupView",
     {640, 620},
     [](ModelSet& models) {
         models.dictationKey->act();
         return setupView(models);
     }},
    {"setup-key-refused",
     "SetupView",
     {640, 620},
     [](ModelSet& models) {
         return keyAnswered(models, "KEY_SPACE");
     }},
    {"setup-key-keeps-effect",
     "SetupView",
     {640, 620},
     [](ModelSet& models) {
         return keyAnswered(models, "KEY_HANGEUL");
     }},
    {"setup-key-recommended",
     "SetupView",
     {640, 620},
     [](ModelSet& models) {
         return keyAnswered(models, "KEY_RIGHTCTRL");
     }},
    {"setup-key-unreadable",
     "SetupView",
     {640, 620},
     [](ModelSet& models) {
         models.inputMonitoring.granted = false;
         models.setup->refresh();
         QVariantMap properties = setupView(models);
         properties["dictationKey"] = QVariant::fromValue(models.unreadableKey());
         return properties;
     }},
    {"setup-denied",
     "SetupView",
     {640, 620},
     [](ModelSet& models) {
         models.microphone.state = MicrophoneAccess::denied;
         models.setup->refresh();
         return setupView(models);
     }},
    {"setup-key-failure",
     "SetupView",
     {640, 910},
     [](ModelSet& models) {
         storeKey(models, SummaryProvider::claude, "sk-ant-saved");
         models.keychain.writeFailure = -25293;
         models.setup->setApiKeyDraft(SummaryProvider::chatGPT, "sk-typed");
         models.setup->saveKey(SummaryProvider::chatGPT);
         settleKeys();
         models.setup->setSummaryModel(SummaryModel::gpt6Luna);
         models.setup->setSummaryBilling(SummaryBilling::creditOnly);
         return setupView(models);
     }},
    {"setup-paste-without-accessibility",
     "SetupView",
     {640, 1450},
     [](ModelSet& models) {
         models.applications.applications = {{"org.gnome.Terminal", "터미널", "", true},
                                             {"com.openai.chat", "ChatGPT", "", true}};
         models.setup->setAutoPaste(true);
         models.setup->addSubmitApp("org.gnome.Terminal");
         models.loginItemPort.statusAfterRegistering = LoginItemStatus::requiresApproval;
         models.loginItem->setOn(true);
         return setupView(models);
     }},
    {"setup-listening",
     "SetupView",
     {640, 420},
     [](ModelSet& models) {
         models.setup->setSelectedInputID("USB-1");
         models.setup->startListening();
         models.checkRecorder.onLevel(0.42f);
         QCoreApplication::processEvents();
         return setupView(models);
     }},
    {"setup-unplugged",
     "SetupView",
     {640, 420},
     [](ModelSet& models) {
         models.setup->setSelectedInputID("USB-2");
         models.inputs.plug({{"BuiltIn", "내장 마이크"}}, std::nullopt);
         return setupView(models);
     }},
    {"setup-model-picker",
     "SetupView",
     {640, 910},
     setupView,
     [](ViewHarness& harness) {
         harness.click(u"modelPicker");
     }},
    {"setup-billing-picker",
     "SetupView",
     {640, 1000},
     setupView,
     [](ViewHarness& harness) {
         harness.click(u"billingPicker");
     }},
    // The keyboard's focus on the paste switch, to show its ring.
    {"setup-switch-focus",
     "SetupView",
     {640, 1230},
     setupView,
     [](ViewHarness& harness) {
         harness.item(u"pasteSwitch")->forceActiveFocus(Qt::TabFocusReason);
     }},
    {"setup-speech-model-missing", "SetupView", {640, 640}, withoutSpeechModel},
    {"setup-speech-model-downloading",
     "SetupView",
     {640, 640},
     [](ModelSet& models) {
         QVariantMap properties = withoutSpeechModel(models);
         models.speechServer.reply(LocalHttpServer::Reply::Mode::neverAnswer);
         models.leavePartialSpeechModel(SpeechModelCatalogue::defaultModel().name, 123 << 20);
         models.speech->download();
         return properties;
     }},
    {"setup-speech-model-failed",
     "SetupView",
     {640, 640},
     [](ModelSet& models) {
         QVariantMap properties = withoutSpeechModel(models);
         models.speech->download();
         if (!QTest::qWaitFor([&models] { return !models.speech->failure().isEmpty(); }, 2000)) {
             std::fprintf(stderr, "the speech model's download did not fail\n");
         }
         return properties;
     }},
    // The chosen model is not there yet; the default one hears meanwhile.
    {"setup-speech-model-stand-in",
     "SetupView",
     {640, 640},
     [](ModelSet& models) {
         models.speech->choose(QStringLiteral("large-v3"));
         return setupView(models);
     }},
    {"setup-speech-model-picker",
     "SetupView",
     {640, 760},
     [](ModelSet& models) {
         models.installSpeechModel("small");
         models.speechServer.reply(LocalHttpServer::Reply::Mode::neverAnswer);
         models.leavePartialSpeechModel("base", 64 << 20);
         models.speech->choose(QStringLiteral("base"));
         models.speech->download();
         models.speech->choose(QStringLiteral("large-v3-turbo-q5_0"));
         return setupView(models);
     },
     [](ViewHarness& harness) {
         harness.click(u"speechModelPicker");
     }},
    {"setup-speech-model-remove",
     "SetupView",
     {640, 640},
     setupView,
     [](ViewHarness& harness) {
         harness.click(u"removeSpeechModel");
     }},
    {"setup-app-chooser",
     "SetupView",
     {640, 1450},
     [](ModelSet& models) {
         models.applications.applications = {
             {"org.gnome.Terminal", "터미널", icon(models, "terminal", Qt::darkGray), true},
             {"firefox-esr", "Firefox ESR", icon(models, "firefox", QColor(0xff, 0x95, 0x00)), true},
             {"org.gnome.Nautilus", "파일", "", true},
             {"code", "Visual Studio Code", icon(models, "code", QColor(0x00, 0x7a, 0xcc)), true},
             {"org.gnome.TextEditor", "텍스트 편집기", "", true},
             {"helper", "Helper", "", false}};
         models.setup->setAutoPaste(true);
         return setupView(models);
     },
     [](ViewHarness& harness) {
         harness.click(u"addSubmitApp");
         harness.click(u"application:org.gnome.Nautilus");
     }},
}};

} // namespace
} // namespace wordlark::fakes
