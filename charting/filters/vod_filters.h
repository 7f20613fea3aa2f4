#pragma once
// The filter classes of the chart library, registered by class name so streams can name
// them, and the rotation of gradient fills that the canvas's gradients call for.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "charting/filters/amount_filters.h"
#include "charting/filters/convolve_filters.h"
#include "charting/filters/pixel_filters.h"
#include "charting/filters/resize_filters.h"
#include "charting/filters/transform_filters.h"

namespace lt {

// The registered filter classes in order of registration; none before the first.
std::vector<TFilterClass>* FilterClasses();

// Appends each class not yet listed and makes it known to the stream reader.
void VodRegisterFilters(std::span<const TFilterClass> Classes);
// Takes the classes off the list (a stream can still name them).
void VodUnRegisterFilters(std::span<const TFilterClass> Classes);

// A new filter of the class a stream names, at the end of Filters: EClassNotFound for a
// name never registered, EReadError for a registered class that is not a filter.
TVodFilter* VodCreateFilter(const std::string& ClassName, TFilterItems& Filters);

// The eye-weighted (Method non-zero) or simple grey of every pixel, inverted on request.
void VodGrayScale(TBitmap& Bitmap, bool Inverted, int Method);

// Start-up registers the 21 filter classes and installs the gradient rotation; shut-down
// removes the rotation and the list. Start-up runs once before main when this unit is
// linked into the program.
void VodFiltersInitialization();
void VodFiltersFinalization();

}  // namespace lt
