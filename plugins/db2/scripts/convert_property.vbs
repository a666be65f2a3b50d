' Convert Property: when a model moves to a DB2 version (LUW or z/OS), the
' new value of one property. Only "Datatype" changes: the old type's name
' (upper-cased) is looked up in the list of the previous database's family,
' keeping its length or its precision and scale where the DB2 type takes
' them; a name the list does not hold gives an empty value, so that the
' property falls back to its default. A model that was DB2 already (either
' family) keeps its types. Large objects without a bound take the largest
' size DB2 allows.
Sub Evaluate_OnLoad()
    Dim Context, Document, Prev, Value, OldType, First, Scale, List
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Value = Context.CurrentProp
    If Context.PropName <> "Datatype" Then
        Document.Write Value
        Exit Sub
    End If
    OldType = UCase(Trim(DatatypeName(Value)))
    First = Trim(DatatypeParam1(Value))
    Scale = Trim(DatatypeParam2(Value))
    Prev = Context.PrevDatabase
    If Left(Prev, 3) = "DB2" Then
        Document.Write Value
        Exit Sub
    ElseIf Left(Prev, 6) = "Oracle" Then
        ' A NUMBER without a precision holds any number: a double keeps it.
        If OldType = "NUMBER" And First = "" Then
            Document.Write "DOUBLE"
            Exit Sub
        End If
        List = Db2OracleTypes()
    ElseIf Left(Prev, 5) = "MySQL" Then
        List = Db2MySqlTypes()
    ElseIf Left(Prev, 10) = "SQL Server" Then
        List = Db2SqlServerTypes()
    ElseIf Left(Prev, 10) = "PostgreSQL" Then
        List = Db2PostgresTypes()
    ElseIf Prev = "ODBC" Or Left(Prev, 6) = "Access" Then
        List = Db2AccessAndOdbcTypes()
    ElseIf LCase(Prev) = "logical" Or LCase(Prev) = "conceptual" Then
        ' Not in the prose: without it every logical column lost its datatype
        ' in a change to DB2.
        List = Db2LogicalTypes()
    Else
        Document.Write "Fail - Unknown Previous Database"
        Exit Sub
    End If
    Document.Write Db2Converted(List, OldType, First, Scale)
End Sub

' The DB2 type of a list's row "OLD|NEW|KEEP" whose OLD is the name: KEEP
' "PS" keeps the precision and scale, "L" the length; "L<n>*<type>" keeps a
' length up to n and gives <type> for a longer one, for none or for "max".
Function Db2Converted(List, OldType, First, Scale)
    Dim Row, Parts, Keep, Star, Limit
    Db2Converted = ""
    For Each Row In List
        Parts = Split(Row, "|")
        If Parts(0) = OldType Then
            Keep = Parts(2)
            Db2Converted = Parts(1)
            If Keep = "PS" And First <> "" Then
                If Scale <> "" Then
                    Db2Converted = Parts(1) & "(" & First & "," & Scale & ")"
                Else
                    Db2Converted = Parts(1) & "(" & First & ")"
                End If
            ElseIf Keep = "L" And First <> "" Then
                Db2Converted = Parts(1) & "(" & First & ")"
            ElseIf Left(Keep, 1) = "L" And InStr(Keep, "*") > 0 Then
                Star = InStr(Keep, "*")
                Limit = Mid(Keep, 2, Star - 2)
                Db2Converted = Mid(Keep, Star + 1)
                If IsNumeric(First) And Len(First) <= 9 Then
                    If CLng(First) <= CLng(Limit) Then Db2Converted = Parts(1) & "(" & First & ")"
                End If
            End If
            Exit Function
        End If
    Next
End Function

Function Db2OracleTypes()
    Db2OracleTypes = Array("NUMBER|DECIMAL|PS", "DECIMAL|DECIMAL|PS", "NUMERIC|DECIMAL|PS", "INTEGER|INTEGER|", _
        "INT|INTEGER|", "SMALLINT|SMALLINT|", "FLOAT|DOUBLE|", "REAL|REAL|", "DOUBLE PRECISION|DOUBLE|", _
        "BINARY_FLOAT|REAL|", "BINARY_DOUBLE|DOUBLE|", "CHAR|CHAR|L", "NCHAR|GRAPHIC|L", "VARCHAR|VARCHAR|L", _
        "VARCHAR2|VARCHAR|L", "NVARCHAR2|VARGRAPHIC|L", "LONG|CLOB(2147483647)|", "CLOB|CLOB(2147483647)|", _
        "NCLOB|DBCLOB(1073741823)|", "BLOB|BLOB(2147483647)|", "LONG RAW|BLOB(2147483647)|", "RAW|VARBINARY|L", _
        "BFILE|VARCHAR(255)|", "DATE|TIMESTAMP|", "TIMESTAMP|TIMESTAMP|", "TIMESTAMP WITH TIME ZONE|TIMESTAMP|", _
        "TIMESTAMP WITH LOCAL TIME ZONE|TIMESTAMP|", "XMLTYPE|XML|", "ROWID|CHAR(18)|")
End Function

Function Db2MySqlTypes()
    Db2MySqlTypes = Array("BIT|SMALLINT|", "BOOL|SMALLINT|", "BOOLEAN|SMALLINT|", "TINYINT|SMALLINT|", _
        "SMALLINT|SMALLINT|", "MEDIUMINT|INTEGER|", "INT|INTEGER|", "INTEGER|INTEGER|", "BIGINT|BIGINT|", _
        "DECIMAL|DECIMAL|PS", "DEC|DECIMAL|PS", "NUMERIC|DECIMAL|PS", "FLOAT|REAL|", "DOUBLE|DOUBLE|", _
        "DOUBLE PRECISION|DOUBLE|", "REAL|DOUBLE|", "CHAR|CHAR|L", "VARCHAR|VARCHAR|L", "TINYTEXT|VARCHAR(255)|", _
        "TEXT|CLOB(2147483647)|", "MEDIUMTEXT|CLOB(2147483647)|", "LONGTEXT|CLOB(2147483647)|", "BINARY|BINARY|L", _
        "VARBINARY|VARBINARY|L", "TINYBLOB|VARBINARY(255)|", "BLOB|BLOB(2147483647)|", "MEDIUMBLOB|BLOB(2147483647)|", _
        "LONGBLOB|BLOB(2147483647)|", "DATE|DATE|", "TIME|TIME|", "DATETIME|TIMESTAMP|", "TIMESTAMP|TIMESTAMP|", _
        "YEAR|SMALLINT|", "ENUM|VARCHAR(20)|", "SET|VARCHAR(100)|", "JSON|CLOB(2147483647)|")
End Function

Function Db2SqlServerTypes()
    Db2SqlServerTypes = Array("BIGINT|BIGINT|", "INT|INTEGER|", "SMALLINT|SMALLINT|", "TINYINT|SMALLINT|", _
        "BIT|SMALLINT|", "DECIMAL|DECIMAL|PS", "NUMERIC|DECIMAL|PS", "MONEY|DECIMAL(19,4)|", "SMALLMONEY|DECIMAL(10,4)|", _
        "FLOAT|DOUBLE|", "REAL|REAL|", "DATETIME|TIMESTAMP|", "SMALLDATETIME|TIMESTAMP|", "DATETIME2|TIMESTAMP|", _
        "DATETIMEOFFSET|TIMESTAMP|", "DATE|DATE|", "TIME|TIME|", "CHAR|CHAR|L", "NCHAR|GRAPHIC|L", _
        "VARCHAR|VARCHAR|L32672*CLOB(2147483647)", "NVARCHAR|VARGRAPHIC|L16336*DBCLOB(1073741823)", _
        "TEXT|CLOB(2147483647)|", "NTEXT|DBCLOB(1073741823)|", "BINARY|BINARY|L", _
        "VARBINARY|VARBINARY|L32672*BLOB(2147483647)", "IMAGE|BLOB(2147483647)|", "UNIQUEIDENTIFIER|CHAR(36)|", _
        "XML|XML|", "TIMESTAMP|BINARY(8)|", "ROWVERSION|BINARY(8)|", "SYSNAME|VARGRAPHIC(128)|")
End Function

Function Db2PostgresTypes()
    Db2PostgresTypes = Array("SMALLINT|SMALLINT|", "INT2|SMALLINT|", "INTEGER|INTEGER|", "INT|INTEGER|", _
        "INT4|INTEGER|", "BIGINT|BIGINT|", "INT8|BIGINT|", "SMALLSERIAL|SMALLINT|", "SERIAL|INTEGER|", _
        "BIGSERIAL|BIGINT|", "NUMERIC|DECIMAL|PS", "DECIMAL|DECIMAL|PS", "REAL|REAL|", "FLOAT4|REAL|", _
        "DOUBLE PRECISION|DOUBLE|", "FLOAT8|DOUBLE|", "MONEY|DECIMAL(19,2)|", "CHAR|CHAR|L", "CHARACTER|CHAR|L", _
        "VARCHAR|VARCHAR|L", "CHARACTER VARYING|VARCHAR|L", "TEXT|CLOB(2147483647)|", "BYTEA|BLOB(2147483647)|", _
        "BOOLEAN|SMALLINT|", "BOOL|SMALLINT|", "DATE|DATE|", "TIME|TIME|", "TIMESTAMP|TIMESTAMP|", _
        "TIMESTAMPTZ|TIMESTAMP|", "TIMESTAMP WITH TIME ZONE|TIMESTAMP|", "UUID|CHAR(36)|", "XML|XML|", _
        "JSON|CLOB(2147483647)|", "JSONB|CLOB(2147483647)|")
End Function

Function Db2AccessAndOdbcTypes()
    Db2AccessAndOdbcTypes = Array("BIT|SMALLINT|", "YESNO|SMALLINT|", "BYTE|SMALLINT|", "TINYINT|SMALLINT|", _
        "SMALLINT|SMALLINT|", "INTEGER|INTEGER|", "LONG|INTEGER|", "COUNTER|INTEGER|", "AUTOINCREMENT|INTEGER|", _
        "BIGINT|BIGINT|", "DECIMAL|DECIMAL|PS", "NUMERIC|DECIMAL|PS", "CURRENCY|DECIMAL(19,4)|", "REAL|REAL|", _
        "SINGLE|REAL|", "FLOAT|DOUBLE|", "DOUBLE|DOUBLE|", "CHAR|CHAR|L", "WCHAR|GRAPHIC|L", "VARCHAR|VARCHAR|L", _
        "TEXT|VARCHAR|L", "VARWCHAR|VARGRAPHIC|L", "LONG VARCHAR|CLOB(2147483647)|", "LONGVARCHAR|CLOB(2147483647)|", _
        "LONGTEXT|CLOB(2147483647)|", "MEMO|CLOB(2147483647)|", "LONG VARWCHAR|DBCLOB(1073741823)|", "BINARY|BINARY|L", _
        "VARBINARY|VARBINARY|L", "LONG VARBINARY|BLOB(2147483647)|", "LONGVARBINARY|BLOB(2147483647)|", _
        "LONGBINARY|BLOB(2147483647)|", "OLEOBJECT|BLOB(2147483647)|", "DATE|DATE|", "TIME|TIME|", _
        "DATETIME|TIMESTAMP|", "TIMESTAMP|TIMESTAMP|", "GUID|CHAR(36)|")
End Function

' The logical model's types.
Function Db2LogicalTypes()
    Db2LogicalTypes = Array("BOOLEAN|SMALLINT|", "BYTE|SMALLINT|", "SHORT INTEGER|SMALLINT|", "INTEGER|INTEGER|", _
        "LONG INTEGER|BIGINT|", "SHORT FLOAT|REAL|", "LONG FLOAT|DOUBLE|", "FLOAT|DOUBLE|", "DECIMAL|DECIMAL|PS", _
        "NUMBER|DECIMAL|PS", "MONEY|DECIMAL(19,4)|", "SERIAL|INTEGER|", "DATE|DATE|", "DATE TIME|TIMESTAMP|", _
        "TIME|TIME|", "TIMESTAMP|TIMESTAMP|", "CHARS|CHAR|L", "LONG CHARS|CLOB|", "VAR CHARS|VARCHAR|L", _
        "LONG VARIABLE CHARS|CLOB|", "TEXT|CLOB|", "MULTIBYTE|GRAPHIC|L", "VAR MULTIBYTE|VARGRAPHIC|L", _
        "LONG VARIABLE MULTIBYTE|DBCLOB|", "BINARY|CHAR|L", "LONG BINARY|BLOB|", "VAR BINARY|VARCHAR|L", "IMAGE|BLOB|", _
        "BITMAP|BLOB|")
End Function
