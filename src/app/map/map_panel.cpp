// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map/map_panel.h"
#include "app/map/map_view.h"
#include "app/map/tile_sources.h"
#include "app/qt_text.h"
#include "io/errors.h"
#include "model/messages.h"
#include "settings/ini_file.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

namespace kurovane {
namespace {

// A label on the map, readable over any tile.
QLabel* MapLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255, 200));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setContentsMargins(4, 1, 4, 1);
    return label;
}

QToolButton* ZoomButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setFixedSize(26, 26);
    // Reached by Tab, as every control; a click leaves the keys with the map.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

MapPanel::MapPanel(const QString& settingsPath, QWidget* parent)
    : QWidget(parent), settingsPath_(settingsPath), view_(new MapView(this)),
      sourceList_(new QComboBox(this)), attribution_(MapLabel(QString(), this)),
      offline_(MapLabel(QString::fromStdString(MessageUtf8(msg::kMapOffline)), this)),
      notSaved_(MapLabel(QString::fromStdString(MessageUtf8(msg::kMapSourceNotSaved)), this))
{
    const IniFile ini(ToNativePath(settingsPath_));
    sources_ = TileSources(FromSjis(ini.ReadString("Map", "TILES", "")));
    const QString chosen = FromSjis(ini.ReadString("Map", "SOURCE", ""));
    int position = 0;
    for (qsizetype i = 0; i < sources_.size(); ++i) {
        sourceList_->addItem(sources_[i].name);
        if (sources_[i].id == chosen)
            position = static_cast<int>(i);
    }
    sourceList_->setObjectName("mapSource");
    sourceList_->setFocusPolicy(Qt::StrongFocus);
    sourceList_->setCurrentIndex(position);
    attribution_->setObjectName("mapAttribution");
    offline_->setObjectName("mapOffline");
    offline_->hide();
    notSaved_->setObjectName("mapSourceNotSaved");
    notSaved_->hide();

    auto* zoomIn = ZoomButton("+", this);
    zoomIn->setObjectName("mapZoomIn");
    auto* zoomOut = ZoomButton("−", this);
    zoomOut->setObjectName("mapZoomOut");
    // Tab goes as the eye does: the map, its buttons on the left, the list on the right.
    setTabOrder(view_, zoomIn);
    setTabOrder(zoomIn, zoomOut);
    setTabOrder(zoomOut, sourceList_);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(zoomIn);
    buttons->addWidget(zoomOut);

    // The controls share the map's cell, each in its corner; made after the map, they lie on it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(view_, 0, 0);
    auto* controls = new QGridLayout;
    controls->setContentsMargins(6, 6, 6, 6);
    controls->addLayout(buttons, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(offline_, 0, Qt::AlignHCenter);
    lines->addWidget(notSaved_, 0, Qt::AlignHCenter);
    controls->addLayout(lines, 0, 1, Qt::AlignTop | Qt::AlignHCenter);
    controls->addWidget(sourceList_, 0, 2, Qt::AlignTop | Qt::AlignRight);
    controls->addWidget(attribution_, 1, 0, 1, 3, Qt::AlignBottom | Qt::AlignRight);
    controls->setRowStretch(1, 1);
    controls->setColumnStretch(1, 1);
    grid->addLayout(controls, 0, 0);

    connect(zoomIn, &QToolButton::clicked, view_, [this] { view_->SetZoom(view_->Zoom() + 1); });
    connect(zoomOut, &QToolButton::clicked, view_, [this] { view_->SetZoom(view_->Zoom() - 1); });
    connect(view_, &MapView::PointClicked, this, &MapPanel::PointClicked);
    connect(view_, &MapView::OfflineChanged, offline_, &QWidget::setVisible);
    connect(sourceList_, &QComboBox::currentIndexChanged, this, &MapPanel::UseSource);
    // Only a choice the user makes is kept: the settings file has no "Map" keys until then.
    connect(sourceList_, &QComboBox::activated, this, [this](int chosenPosition) {
        // The choice holds while the map is open either way; the line says it will not be there
        // next time.
        try {
            IniFile(ToNativePath(settingsPath_)).WriteString("Map", "SOURCE", ToSjis(sources_[chosenPosition].id));
            notSaved_->hide();
        } catch (const FileError&) {
            notSaved_->show();
        }
    });
    UseSource(position);
}

void MapPanel::SetPoints(const QList<QPointF>& lonLat)
{
    view_->SetPoints(lonLat);
}

void MapPanel::SelectPoint(int index)
{
    view_->SelectPoint(index);
}

void MapPanel::OnPointClicked(QObject* receiver, std::function<void(int index)> clicked)
{
    connect(this, &MapPanel::PointClicked, receiver, std::move(clicked));
}

void MapPanel::UseSource(int position)
{
    if (position < 0 || position >= sources_.size())
        return;
    const TileSource& source = sources_[position];
    view_->SetSource(source);
    attribution_->setText(source.attribution);
    attribution_->setVisible(!source.attribution.isEmpty());
}

} // namespace kurovane

kurovane::MapPanelInterface* kurovane_map_panel(const QString& settingsPath, QWidget* parent)
{
    static_assert(std::is_same_v<decltype(&kurovane_map_panel), kurovane::MakeMapPanelFunction>);
    return new kurovane::MapPanel(settingsPath, parent);
}
