/*
 * Registers five scenes of the vocabulary view during static initialisation. Each names the view
 * and its size and has a function that brings the models into a state and returns the view's
 * properties; two also have a step that moves focus through the harness.
 */
#include "views/scenes.h"
#include "views/view_harness.h"

#include <QQuickItem>

namespace wordlark::fakes {
namespace {

// The view receives a raw pointer, so the model set keeps ownership and has to outlive the view.
QVariantMap vocabularyView(ModelSet& models) {
    return {{"model", QVariant::fromValue(models.vocabulary.get())}};
}

const SceneRegistration registration{{
    {"vocabulary", "VocabularyView", {820, 580}, vocabularyView},
    {"vocabulary-refused",
     "VocabularyView",
     {820, 580},
     [](ModelSet& models) {
         models.vocabulary->setTermDraft(QStringLiteral("Claude"));
         models.vocabulary->add();
         return vocabularyView(models);
     }},
    // A half-typed entry with the keyboard's focus in the field, and the focus ring of a button.
    {"vocabulary-typing",
     "VocabularyView",
     {820, 580},
     [](ModelSet& models) {
         models.vocabulary->setTermDraft(QStringLiteral("Sonnet"));
         return vocabularyView(models);
     },
     [](ViewHarness& harness) {
         harness.item(u"termField")->forceActiveFocus(Qt::TabFocusReason);
     }},
    {"vocabulary-button-focus",
     "VocabularyView",
     {820, 580},
     vocabularyView,
     [](ViewHarness& harness) {
         // Qt Quick Controls draw keyboard focus only for reasons such as Tab, so the default
         // reason would not bring out the ring.
         harness.item(u"addButton")->forceActiveFocus(Qt::TabFocusReason);
     }},
    {"vocabulary-empty",
     "VocabularyView",
     {820, 580},
     [](ModelSet& models) {
         models.vocabulary->apply({});
         return vocabularyView(models);
     }},
}};

} // namespace
} // namespace wordlark::fakes
