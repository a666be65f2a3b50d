#pragma once
// Thrown by the drivers when the context says the user asked to stop; their
// top-level operation catches it and answers false.

#include <exception>

class action_cancelled_exception : public std::exception {
public:
    const char* what() const noexcept override { return "Action Cancelled."; }
};
