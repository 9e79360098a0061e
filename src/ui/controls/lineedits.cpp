#include "ui/controls/lineedits.h"

#include "model/xmltext.h"

#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace LineEdits {

namespace {

// Takes every text after leaving out the characters XML does not allow; the cursor keeps
// its place among the characters that stay.
class XmlCharacterValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QString kept = XmlText::withoutForbidden(input);
        if (kept.size() != input.size()) {
            pos -= int(input.left(pos).size() - XmlText::withoutForbidden(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }
};

} // namespace

void liftLengthLimit(QLineEdit *field)
{
    field->setMaxLength(std::numeric_limits<int>::max());
}

void refuseForbiddenCharacters(QLineEdit *field)
{
    field->setValidator(new XmlCharacterValidator(field));
}

} // namespace LineEdits
