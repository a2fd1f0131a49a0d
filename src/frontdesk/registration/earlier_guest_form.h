#pragma once

#include <QObject>
#include <QVariant>

namespace earlier_guests {

struct PersonalData;

// A registration form that the earlier-guest lookup (w_krls) fills. The form hands itself over
// as the lookup's open parameter (formParm); the lookup writes the chosen guest through
// fillPersonalData, which fires none of the form's field events.
class Form {
public:
    virtual ~Form() = default;
    virtual void fillPersonalData(const PersonalData &guest) = 0;
};

// The open parameter that hands a form to the lookup: the form's window as a QObject.
inline QVariant formParm(QObject *formWindow)
{
    return QVariant::fromValue(formWindow);
}
// The form handed over in `parm`; nullptr when it holds none.
inline Form *formOf(const QVariant &parm)
{
    return dynamic_cast<Form *>(parm.value<QObject *>());
}

} // namespace earlier_guests
