#pragma once

#include <QString>

// The product's identity, shown in start-up messages, the about box and reports.
namespace build {
inline const QString kName = QStringLiteral("泰瑞宁酒店");
inline const QString kTitle = QStringLiteral("泰瑞宁酒店管理信息系统");
inline const QString kVersionLabel = QStringLiteral(" V1.0");
} // namespace build
