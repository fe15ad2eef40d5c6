#include "IdentityJson.h"

#include <charconv>
#include <string_view>

namespace {

// The shortest text that reads back as the same number.
std::string NumberText(double Value) {
    char text[32];
    const auto [End, Error] = std::to_chars(text, text + sizeof text, Value);
    return Error == std::errc() ? std::string(text, End) : std::string("0");
}

// The texts written here are ours (words, codes and speeds), which need no
// escapes beyond the quotes.
std::string Quoted(std::string_view Text) {
    return std::string("\"").append(Text).append("\"");
}

void AppendKey(std::string& Json, std::string_view Key, const std::string& Value) {
    if (Json.size() > 1)
        Json += ", ";
    Json.append(Quoted(Key)).append(": ").append(Value);
}

} // namespace

std::string IdentityJson(const TIdentity& Identity) {
    std::string population = "{";
    AppendKey(population, "min", std::to_string(Identity.PopulationMin));
    AppendKey(population, "max", std::to_string(Identity.PopulationMax));
    AppendKey(population, "mean", NumberText(Identity.PopulationMean));
    population += "}";
    std::string box = "{";
    AppendKey(box, "width", std::to_string(Identity.BoxWidth));
    AppendKey(box, "height", std::to_string(Identity.BoxHeight));
    box += "}";
    std::string json = "{";
    AppendKey(json, "result", Quoted(SettleKindWord(Identity.Result)));
    AppendKey(json, "period", std::to_string(Identity.Period));
    AppendKey(json, "dx", std::to_string(Identity.Dx));
    AppendKey(json, "dy", std::to_string(Identity.Dy));
    AppendKey(json, "speed", Quoted(Identity.Speed));
    AppendKey(json, "from_move", std::to_string(Identity.FromMove));
    AppendKey(json, "population", population);
    AppendKey(json, "box", box);
    AppendKey(json, "mod", Identity.Mod ? std::to_string(*Identity.Mod) : std::string("null"));
    AppendKey(json, "heat", NumberText(Identity.Heat));
    AppendKey(json, "apgcode", Quoted(Identity.Apgcode));
    json += "}";
    return json;
}
