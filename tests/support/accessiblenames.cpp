/*
 * Walks a window's accessibility tree depth first and lists each control a screen reader would
 * announce, with its role key, spoken name and an object or class name to find it by; isControl
 * picks the nodes and spokenName picks their names.
 */
#include "accessiblenames.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QWidget>

namespace {

bool isControl(QAccessibleInterface *node)
{
    const QAccessible::State state = node->state();
    // Invisible nodes are skipped, but collect still descends into their children, which are
    // judged on their own state.
    if (state.invisible)
        return false;
    // Such a widget hands the focus on to another, which is listed itself.
    if (const auto *widget = qobject_cast<const QWidget *>(node->object()); widget && widget->focusProxy())
        return false;
    // Pictures count even without focus, so an unnamed image is reported too.
    if (state.focusable || node->role() == QAccessible::Graphic)
        return true;
    QAccessibleActionInterface *actions = node->actionInterface();
    return actions && !actions->actionNames().isEmpty();
}

QString labelOf(QAccessibleInterface *node)
{
    QStringList labels;
    // Several labels are joined with one blank; with no label relation the result is empty.
    for (const auto &[label, relation] : node->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels.join(QLatin1Char(' '));
}

QString spokenName(QAccessibleInterface *node)
{
    if (node->role() == QAccessible::ComboBox)
        return labelOf(node);
    const QString name = node->text(QAccessible::Name);
    // A whitespace-only name counts as missing and falls back to the label text.
    return name.trimmed().isEmpty() ? labelOf(node) : name;
}

void collect(QAccessibleInterface *node, QList<AccessibleControl> &controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child)
            continue;
        if (isControl(child)) {
            const QObject *object = child->object();
            QString objectName = object ? object->objectName() : QString();
            // Without an object name the class name is used; a node with no object gets an empty
            // string.
            if (objectName.isEmpty() && object)
                objectName = QString::fromLatin1(object->metaObject()->className());
            controls.append({QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(child->role())),
                             spokenName(child), objectName});
        }
        // Every child is visited, control or not, so the list comes out in pre-order.
        collect(child, controls);
    }
}

}  // namespace

QList<AccessibleControl> accessibleControls(QWidget *window)
{
    QList<AccessibleControl> controls;
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window))
        collect(root, controls);
    return controls;
}

QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (const AccessibleControl &control : accessibleControls(window)) {
        // Gives lines such as "PushButton okButton" for each control whose name is blank.
        if (control.name.trimmed().isEmpty())
            unnamed << control.role + QLatin1Char(' ') + control.objectName;
    }
    return unnamed;
}
