// Precompiled header of the drawing library: Qt Gui without widgets.
#pragma once
#include "cmake/pch/core.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
