#include "views/scenes.h"

namespace wordlark::fakes {
namespace {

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
