#include "platform/Form.h"

#include "platform/Controls.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

// ---- FormWidget

FormWidget::FormWidget(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), form_(form) {
    setObjectName(form.Name());
    setMouseTracking(true);
}

void FormWidget::setBackColor(std::uint32_t color) {
    back_ = vbColor(color);
    update();
}

void FormWidget::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void FormWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // One rectangle at a time: what is to be painted leaves out the controls that paint themselves, and
    // under such a clip of many rectangles Qt would blend the picture span by span on a pool of threads
    // where a single rectangle copies it straight.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.fillRect(part, back_);
        if (!picture_.isNull()) painter.drawImage(part.topLeft(), picture_, part);
    }
}

void FormWidget::mousePressEvent(QMouseEvent* event) { form_.Form_MouseDown(vbButton(event->button())); }

void FormWidget::mouseMoveEvent(QMouseEvent* event) { form_.Form_MouseMove(vbButtons(event->buttons())); }

void FormWidget::mouseReleaseEvent(QMouseEvent* event) { form_.Form_MouseUp(vbButton(event->button())); }

void FormWidget::resizeEvent(QResizeEvent*) { form_.widgetResized(); }

void FormWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) form_.widgetStateChanged();
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The form decides: its Unload runs and the widget goes with it.
    event->ignore();
    form_.widgetCloseRequested();
}

// ---- Form

Form::Form(QString name) : name_(std::move(name)) {}

Form::~Form() {
    if (!widget_) return;
    // The controls and their handlers are gone by now: a focus change or a timer of the dying widgets
    // (a bar losing the focus as its window closes) must reach none of them.
    for (QObject* child : widget_->findChildren<QObject*>()) child->blockSignals(true);
    delete widget_.data();
}

Qt::WindowFlags Form::windowFlags() const { return Qt::Window | Qt::FramelessWindowHint; }

void Form::Load() {
    if (widget_) return;
    widget_ = new FormWidget(*this, windowFlags());
    shownOnce_ = false;
    reportedState_ = vbNormal;
    reportedSize_ = widget_->size();
    createControls(*widget_);
    reportedSize_ = widget_->size();
    Form_Load();
}

void Form::Show() {
    Load();
    if (!widget_) return;  // its Load unloaded it again
    const bool first = !shownOnce_;
    shownOnce_ = true;
    widget_->show();
    if (first) Form_Resize();
}

void Form::Hide() {
    Load();
    if (widget_) widget_->hide();
}

void Form::ZOrder() {
    Load();
    if (!widget_) return;
    widget_->raise();
    widget_->activateWindow();
}

void Form::Unload() {
    if (!widget_ || unloading_) return;
    unloading_ = true;
    Form_Unload();
    unloading_ = false;
    if (!widget_) return;
    FormWidget* dying = widget_;
    widget_ = nullptr;
    dying->hide();
    // Timers stop with their window; events of the dying controls reach no handler.
    for (Timer* timer : dying->findChildren<Timer*>()) timer->stop();
    for (QObject* child : dying->findChildren<QObject*>()) child->blockSignals(true);
    releaseControls(*dying);
    dying->deleteLater();
    if (afterUnload) afterUnload(*this);
}

bool Form::Visible() { return widget().isVisible(); }
int Form::Left() { return pixelsToTwips(widget().x()); }
int Form::Top() { return pixelsToTwips(widget().y()); }
int Form::Width() { return pixelsToTwips(widget().width()); }
int Form::Height() { return pixelsToTwips(widget().height()); }

void Form::setLeft(int twips) {
    FormWidget& w = widget();
    w.move(twipsToPixels(twips), w.y());
}

void Form::setTop(int twips) {
    FormWidget& w = widget();
    w.move(w.x(), twipsToPixels(twips));
}

void Form::setWidth(int twips) {
    FormWidget& w = widget();
    w.resize(std::max(1, twipsToPixels(twips)), w.height());
    widgetResized();
}

void Form::setHeight(int twips) {
    FormWidget& w = widget();
    w.resize(w.width(), std::max(1, twipsToPixels(twips)));
    widgetResized();
}

void Form::Move(int left, int top) { widget().move(twipsToPixels(left), twipsToPixels(top)); }

int Form::WindowState() {
    const Qt::WindowStates state = widget().windowState();
    if (state & Qt::WindowMinimized) return vbMinimized;
    if (state & Qt::WindowMaximized) return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state) {
    FormWidget& w = widget();
    const Qt::WindowStates qtState = state == vbMinimized   ? Qt::WindowMinimized
                                     : state == vbMaximized ? Qt::WindowMaximized
                                                            : Qt::WindowNoState;
    if (w.windowState() == qtState) return;
    w.setWindowState(qtState);
    // Some platforms report the change later or not at all; the handler runs at once either way.
    widgetStateChanged();
}

void Form::setPicture(const QImage& picture) { widget().setPicture(picture); }

QImage Form::Picture() { return widget().picture(); }

FormWidget& Form::widget() {
    Load();
    return *widget_;
}

void Form::widgetResized() {
    if (!widget_ || inResize_ || widget_->size() == reportedSize_) return;
    reportedSize_ = widget_->size();
    inResize_ = true;
    Form_Resize();
    inResize_ = false;
}

void Form::widgetStateChanged() {
    if (!widget_ || inResize_ || WindowState() == reportedState_) return;
    reportedState_ = WindowState();
    inResize_ = true;
    Form_Resize();
    inResize_ = false;
}

void Form::widgetCloseRequested() { Unload(); }

}  // namespace platform
