// The readers of package descriptions: the XML that problem.xml is written
// in, the YAML of problem.yaml, and decimal numbers.
#include <gtest/gtest.h>

#include <string>

#include "packages/decimal.h"
#include "packages/xml_tree.h"
#include "packages/yaml_map.h"

using packages::ParseDecimal;
using packages::ParseXml;
using packages::ReadYamlMap;
using packages::XmlElement;

namespace {

TEST(Xml, ElementsAttributesAndDecodedText) {
    const char* text =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE problem>\n<!-- a <comment> -->\n"
        "<problem a='1' b = \"x &amp; &lt;y&gt; &#65;&#x42; &quot;q&quot;\">\n"
        "  <judging input-file=\"\"><testset name=\"tests\"/></judging>\n"
        "  <time-limit>15<!-- ms? -->00</time-limit>\n"
        "  <text><![CDATA[<not> &a tag]]></text>\n"
        "  <?pi inside?>\n"
        "</problem>\n<!-- after -->\n";
    XmlElement root;
    std::string error;
    ASSERT_TRUE(ParseXml(text, root, error)) << error;
    EXPECT_EQ(root.name, "problem");
    EXPECT_EQ(root.Attribute("a"), "1");
    EXPECT_EQ(root.Attribute("b"), "x & <y> AB \"q\"");
    EXPECT_FALSE(root.HasAttribute("c"));
    ASSERT_NE(root.Child("judging"), nullptr);
    EXPECT_TRUE(root.Child("judging")->HasAttribute("input-file"));
    EXPECT_EQ(root.Child("judging")->Children("testset").size(), 1u);
    EXPECT_EQ(root.Child("time-limit")->text, "1500");
    EXPECT_EQ(root.Child("text")->text, "<not> &a tag");
    EXPECT_EQ(root.Child("absent"), nullptr);
}

TEST(Xml, WhatIsNotWellFormedIsRefused) {
    const char* cases[] = {
        "",           "<a>",
        "<a></b>",    "<a x=1/>",
        "<a x=\"1/>", "<a>&unknown;</a>",
        "<a/><b/>",   "<a><!-- open </a>",
        "text",
    };
    for (const char* text : cases) {
        XmlElement root;
        std::string error;
        EXPECT_FALSE(ParseXml(text, root, error)) << text;
        EXPECT_NE(error.find("at byte"), std::string::npos) << text << ": " << error;
    }
    std::string deep;
    for (int k = 0; k < 100000; ++k) deep += "<a>";
    XmlElement root;
    std::string error;
    EXPECT_FALSE(ParseXml(deep, root, error));
    EXPECT_NE(error.find("too deep"), std::string::npos) << error;
}

TEST(Yaml, NestedMappingsUnderDottedKeys) {
    packages::YamlMap map = ReadYamlMap(
        "---\n"
        "name: \"A: B\"   # quoted\n"
        "source: 'x # y'\n"
        "limits:\n"
        "    memory: 1024\n"
        "    time_multipliers:\n"
        "        ac_to_time_limit: 2.0\n"
        "    output: 8\r\n"
        "description: |\n"
        "  memory: 1\n"
        "  not: a key\n"
        "keywords:\n"
        "  - memory: 5\n"
        "url: http://example.com/a#b\n"
        "flow: {a: 1, b: 'two'}\n");
    const std::pair<const char*, const char*> expected[] = {
        {"name", "A: B"},          {"source", "x # y"},
        {"limits.memory", "1024"}, {"limits.time_multipliers.ac_to_time_limit", "2.0"},
        {"limits.output", "8"},    {"url", "http://example.com/a#b"},
        {"flow.a", "1"},           {"flow.b", "two"},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(map.count(key)) << key;
        EXPECT_EQ(map.at(key), value) << key;
    }
    EXPECT_FALSE(map.count("memory"));
    EXPECT_FALSE(map.count("description.memory"));
    EXPECT_FALSE(map.count("keywords.memory"));
}

TEST(Decimal, ScaledAndRoundedUp) {
    const struct {
        const char* text;
        long long scale;
        long long value;  // -1: refused
        bool exact;
    } cases[] = {
        {"1500", 1, 1500, true},
        {"2.5", 1000, 2500, true},
        {"0.0001", 1000, 1, false},
        {" 10.0 ", 1, 10, true},
        {"2.5", 1, 3, false},
        {".5", 2, 1, true},
        {"1.0000000001", 1, 2, false},
        {"7.", 1, 7, true},
        {"-1", 1, -1, false},
        {"1e3", 1, -1, false},
        {"", 1, -1, false},
        {".", 1, -1, false},
        {"99999999999999999999", 1, -1, false},
    };
    for (const auto& c : cases) {
        long long value = -1;
        bool exact = false;
        bool parsed = ParseDecimal(c.text, c.scale, value, exact);
        EXPECT_EQ(parsed, c.value >= 0) << c.text;
        if (!parsed || c.value < 0) continue;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(exact, c.exact) << c.text;
    }
}

}  // namespace
