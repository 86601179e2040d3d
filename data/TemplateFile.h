#pragma once

#include <QString>

// The template new inventories are copied from follows the tables of this build: one made by an
// earlier build whose tables, indexes or name rows differ is made again, keeping what the
// program put into it (its company record). Any other inventory is never touched.
enum class TemplateState { Made, Current, MadeAgain };

// Makes the template at path, or makes it again where it is not this build's; it is replaced in
// one step, so a program copying it meanwhile reads the old one whole. Throws db::Error, leaving
// the template as it was, when the template cannot be read with password, has a change left
// unfinished beside it, or the new one cannot be written.
TemplateState MakeTemplateFollowSchema(const QString& path, const QString& password);
