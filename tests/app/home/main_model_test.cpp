/*
 * Checks that the section starts on home, can be set by method or by Qt property, and signals real
 * changes only.
 */
#include "app/home/main_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Section = MainModel::Section;

TEST(MainModel, StartsOnHomeAndNotifiesOnlyWhenTheSectionChanges) {
    MainModel model;
    QSignalSpy changes(&model, &MainModel::sectionChanged);
    EXPECT_EQ(model.section(), Section::home);

    model.setSection(Section::home);
    EXPECT_EQ(changes.count(), 0);

    model.setSection(Section::history);
    EXPECT_EQ(model.section(), Section::history);
    EXPECT_EQ(changes.count(), 1);

    // Repeating a section other than the initial one shows that the comparison is with the current
    // value, not with home.
    model.setSection(Section::history);
    EXPECT_EQ(changes.count(), 1);

    model.setSection(Section::settings);
    EXPECT_EQ(model.section(), Section::settings);
    EXPECT_EQ(changes.count(), 2);
}

TEST(MainModel, SectionIsWritableThroughItsProperty) {
    MainModel model;
    QSignalSpy changes(&model, &MainModel::sectionChanged);
    // setProperty returns false for an undeclared or read-only property or an unconvertible value,
    // so the test stops here in that case.
    ASSERT_TRUE(model.setProperty("section", QVariant::fromValue(Section::vocabulary)));
    EXPECT_EQ(model.section(), Section::vocabulary);
    EXPECT_EQ(model.property("section").value<Section>(), Section::vocabulary);
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
} // namespace wordlark
