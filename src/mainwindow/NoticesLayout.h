#pragma once

#include "platform/ui/TextAttributes.h"
#include "sync/dates/DayCode.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Notice;

const platform::TextAttributes& noticeSummaryAttributes();
const platform::TextAttributes& noticeDetailAttributes();
const platform::TextAttributes& noticeDateAttributes();

// "Posted " and the short date; "Posted " alone without a date.
std::string noticeDateLine(DayCode date);

// The notices one below the other, each band 10 points of margin, the summary and the detail (each
// with 6 below it, when not empty), then the date line and 10 more: entry i is the top of notice
// i's band, the last entry the bottom of the last band.
std::vector<double> noticeBandOffsets(const std::vector<std::shared_ptr<const Notice>>& notices,
                                      double textWidth);

// The band holding y (its top and bottom included); none above the first or below the last.
std::optional<std::size_t> noticeBandAt(const std::vector<double>& offsets, double y);
