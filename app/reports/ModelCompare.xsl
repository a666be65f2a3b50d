<?xml version="1.0" encoding="UTF-8"?>
<!-- The compare report: the two compare trees side by side, row by row,
     each side's text in the colour of its difference (red: both sides
     differ, green: on the left only, blue: on the right only), indented as
     the rows are nested. Runs in any XSLT 1.0 processor. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="yes"/>

<xsl:template match="/compare_data">
<html>
<head>
<meta charset="UTF-8"/>
<title>Model Compare Report</title>
<style>
body { font-family: sans-serif; margin: 24px; color: #1d2b36; }
h1 { font-size: 22px; border-bottom: 2px solid #26547c; padding-bottom: 4px; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #d0d8de; padding: 2px 8px; text-align: left; font-size: 13px; vertical-align: top; }
th { background: #e3ebf1; }
td.property { font-style: italic; }
p.legend span { margin-right: 18px; }
</style>
</head>
<body>
<h1>Model Compare Report</h1>
<p class="legend">
<span style="color:#FF0000">Different on both sides</span>
<span style="color:#009600">Only on the left</span>
<span style="color:#000096">Only on the right</span>
</p>
<table>
<tr><th><xsl:value-of select="option/@lhs_title"/></th><th><xsl:value-of select="option/@rhs_title"/></th></tr>
<xsl:apply-templates select="item"/>
</table>
</body>
</html>
</xsl:template>

<xsl:template match="item">
<tr>
<td class="{@type}" style="padding-left:{8 + 16 * @indent}px; color:#{@lhs_color}"><xsl:value-of select="@lhs_name"/></td>
<td class="{@type}" style="padding-left:{8 + 16 * @indent}px; color:#{@rhs_color}"><xsl:value-of select="@rhs_name"/></td>
</tr>
<xsl:apply-templates select="item"/>
</xsl:template>

</xsl:stylesheet>
