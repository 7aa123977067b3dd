// A described field whose value is computed on reading (times shown as text, spans in hours).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/description.hpp"

namespace br {

class ComputedField : public Field {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<bool(const std::string&)>;
    explicit ComputedField(Getter get, Setter set = {})
        : get_(std::move(get)), set_(std::move(set)) {}
    Value get() const override { return get_(); }
    bool set(const std::string& text) override { return set_ ? set_(text) : false; }

private:
    Getter get_;
    Setter set_;
};

inline void computed_field(Description& d, const std::string& name, ComputedField::Getter get,
                           ComputedField::Setter set = {}) {
    d.custom(name, std::make_unique<ComputedField>(std::move(get), std::move(set)));
}

}  // namespace br
