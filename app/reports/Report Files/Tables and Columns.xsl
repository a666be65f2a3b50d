<?xml version="1.0" encoding="UTF-8"?>
<!-- <options version="1.0"> -->
<!-- 	<object name="Model"> -->
<!-- 		<properties> -->
<!-- 			<property name="Name" /> -->
<!-- 		</properties> -->
<!-- 		<children> -->
<!-- 			<object name="Table"> -->
<!-- 				<properties> -->
<!-- 					<property name="Name" /> -->
<!-- 					<property name="Comment" /> -->
<!-- 				</properties> -->
<!-- 				<children> -->
<!-- 					<object name="Column"> -->
<!-- 						<properties> -->
<!-- 							<property name="Name" /> -->
<!-- 							<property name="Datatype or Template" /> -->
<!-- 							<property name="Column is PK" /> -->
<!-- 							<property name="Column is FK" /> -->
<!-- 							<property name="Comment" /> -->
<!-- 						</properties> -->
<!-- 					</object> -->
<!-- 				</children> -->
<!-- 			</object> -->
<!-- 		</children> -->
<!-- 	</object> -->
<!-- </options> -->
<!-- The model's tables, each with its columns: name, datatype, key marks
     and comment. Runs in any XSLT 1.0 processor on a model report. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="yes"/>

<xsl:template match="/model">
<html>
<head>
<meta charset="UTF-8"/>
<title>Model Report: <xsl:value-of select="@name"/></title>
<style>
body { font-family: sans-serif; margin: 24px; color: #1d2b36; }
h1 { font-size: 22px; border-bottom: 2px solid #26547c; padding-bottom: 4px; }
h2 { font-size: 17px; margin: 22px 0 6px; color: #26547c; }
p.comment { margin: 0 0 6px; color: #4a5a66; }
p.summary { color: #4a5a66; }
table { border-collapse: collapse; min-width: 420px; }
th, td { border: 1px solid #b8c4cc; padding: 3px 10px; text-align: left; font-size: 13px; }
th { background: #e3ebf1; }
td.key { text-align: center; }
ul.index { columns: 3; }
</style>
</head>
<body>
<h1>Model Report: <xsl:value-of select="@name"/></h1>
<p class="summary"><xsl:value-of select="count(//object[@type='Table'])"/> tables</p>
<ul class="index">
<xsl:for-each select="//object[@type='Table']">
<xsl:sort select="@name"/>
<li><a href="#t{@id}"><xsl:value-of select="@name"/></a></li>
</xsl:for-each>
</ul>
<xsl:for-each select="//object[@type='Table']">
<xsl:sort select="@name"/>
<h2 id="t{@id}" class="table"><xsl:value-of select="@name"/></h2>
<xsl:if test="string(property[@name='Comment'])">
<p class="comment"><xsl:value-of select="property[@name='Comment']"/></p>
</xsl:if>
<table>
<tr><th>Column</th><th>Datatype</th><th>PK</th><th>FK</th><th>Comment</th></tr>
<xsl:for-each select="object[@type='Column']">
<tr>
<td class="column"><xsl:value-of select="@name"/></td>
<td><xsl:value-of select="property[@name='Datatype or Template']"/></td>
<td class="key"><xsl:if test="property[@name='Column is PK'] = 'True' or property[@name='Column is PK'] = '1'">PK</xsl:if></td>
<td class="key"><xsl:if test="property[@name='Column is FK'] = 'True' or property[@name='Column is FK'] = '1'">FK</xsl:if></td>
<td><xsl:value-of select="property[@name='Comment']"/></td>
</tr>
</xsl:for-each>
</table>
</xsl:for-each>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
