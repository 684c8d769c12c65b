#include "app/skin_colours.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velkor {
namespace {

double luminance(const QColor& c)
{
    const auto linear = [](double s) { return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

constexpr std::array<QPalette::ColorGroup, 3> Groups{QPalette::Active, QPalette::Inactive, QPalette::Disabled};
// Each background with the text drawn on it.
struct RolePair {
    QPalette::ColorRole background, text;
};
constexpr std::array<RolePair, 4> RolePairs{{
    {QPalette::Window, QPalette::WindowText},
    {QPalette::Base, QPalette::Text},
    {QPalette::Button, QPalette::ButtonText},
    {QPalette::ToolTipBase, QPalette::ToolTipText},
}};

// The skin whose colours the windows wear; none for the classic design.
std::optional<SkinDescription>& wornSkin()
{
    static std::optional<SkinDescription> skin;
    return skin;
}

// The palette of a widget as its own code set it, before it was adapted.
constexpr char DesignedPalette[] = "velkorDesignedPalette";
constexpr char AdaptedPalette[] = "velkorAdaptedPalette";

// Whether the colours that a and b set themselves are the same.
bool sameOwnColours(const QPalette& a, const QPalette& b)
{
    for (QPalette::ColorGroup group : Groups)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            if (a.isBrushSet(group, r) != b.isBrushSet(group, r))
                return false;
            if (a.isBrushSet(group, r) && a.brush(group, r) != b.brush(group, r))
                return false;
        }
    return true;
}

// The widget's designed palette adapted to the worn skin (see the header).
QPalette adapted(const QPalette& designed, const SkinDescription& skin, const QPalette& inherited)
{
    QPalette result = designed;
    for (QPalette::ColorGroup group : Groups)
        for (const RolePair& pair : RolePairs) {
            QColor background = designed.isBrushSet(group, pair.background) ? designed.color(group, pair.background)
                                                                              : inherited.color(group, pair.background);
            if (designed.isBrushSet(group, pair.background) && background == classicBackground()) {
                background = skin.background;
                result.setColor(group, pair.background, background);
            }
            const QColor text = designed.isBrushSet(group, pair.text) ? designed.color(group, pair.text)
                                                                       : inherited.color(group, pair.text);
            const QColor readable = group == QPalette::Disabled ? text : readableOn(text, background);
            if (readable != text || designed.isBrushSet(group, pair.text))
                result.setColor(group, pair.text, readable);
        }
    return result;
}

void adapt(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetPalette))
        return;
    const QPalette current = widget->palette();
    const QVariant adaptedBefore = widget->property(AdaptedPalette);
    // A palette the widget's own code set anew is its design from now on;
    // a change that came from its parent leaves the design as it was.
    if (!adaptedBefore.isValid() || !sameOwnColours(current, adaptedBefore.value<QPalette>()))
        widget->setProperty(DesignedPalette, QVariant::fromValue(current));
    const QPalette designed = widget->property(DesignedPalette).value<QPalette>();
    const QPalette inherited = widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette();
    const QPalette wanted = wornSkin() ? adapted(designed, *wornSkin(), inherited) : designed;
    widget->setProperty(AdaptedPalette, QVariant::fromValue(wanted));
    if (!sameOwnColours(current, wanted))
        widget->setPalette(wanted);
}

// Adapts every widget with colours of its own when it is first shown and
// whenever its code gives it a palette.
class PaletteAdapter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // It hears every event of the program: the cheapest test first.
        if (event->type() != QEvent::Polish && event->type() != QEvent::PaletteChange)
            return false;
        if (!adapting && watched->isWidgetType()) {
            adapting = true;
            adapt(static_cast<QWidget*>(watched));
            adapting = false;
        }
        return false;
    }
    // Set while the program itself gives out palettes.
    bool adapting = false;
};

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background)
{
    if (contrastRatio(text, background) >= ReadableContrast)
        return text;
    const QColor extreme = contrastRatio(Qt::black, background) > contrastRatio(Qt::white, background)
                               ? QColor(Qt::black)
                               : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor moved = mix(text, extreme, step / 20.0);
        if (contrastRatio(moved, background) >= ReadableContrast)
            return moved.toRgb();
    }
    return extreme;
}

QPalette skinPalette(const SkinDescription& skin)
{
    QPalette palette(skin.background, skin.background);
    const QColor base = skin.background;
    const QColor disabledText = mix(skin.text, skin.background, 0.45);
    for (QPalette::ColorGroup group : Groups) {
        const QColor text = group == QPalette::Disabled ? disabledText : skin.text;
        palette.setColor(group, QPalette::Window, skin.background);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, mix(base, skin.text, 0.06));
        palette.setColor(group, QPalette::Button, skin.background);
        palette.setColor(group, QPalette::ToolTipBase, skin.background);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::ToolTipText, QPalette::BrightText})
            palette.setColor(group, role, text);
        palette.setColor(group, QPalette::PlaceholderText, mix(skin.text, skin.background, 0.35));
    }
    return palette;
}

void applySkinColours(const SkinDescription& skin)
{
    static QPointer<PaletteAdapter> adapter;
    // The palette that the windows were designed with, taken before any skin.
    static const QPalette designedPalette = QApplication::palette();
    if (!adapter) {
        adapter = new PaletteAdapter;
        adapter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(adapter);
    }
    const bool classic = !skin.ownColours || (skin.background == classicBackground() && skin.text == classicText());
    if (classic)
        wornSkin().reset();
    else
        wornSkin() = skin;
    adapter->adapting = true;
    QApplication::setPalette(classic ? designedPalette : skinPalette(skin));
    // The windows hear of it by posted events: at once, so that what
    // follows reads their new colours.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    adapter->adapting = false;
    // Parents first: a child's colours are read against its parent's.
    QWidgetList widgets = QApplication::allWidgets();
    const auto depth = [](const QWidget* w) {
        int d = 0;
        for (; w; w = w->parentWidget())
            ++d;
        return d;
    };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&depth](const QWidget* a, const QWidget* b) { return depth(a) < depth(b); });
    for (QWidget* widget : widgets) {
        adapter->adapting = true;
        adapt(widget);
        adapter->adapting = false;
    }
}

}  // namespace velkor
