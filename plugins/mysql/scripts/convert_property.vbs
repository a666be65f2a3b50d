' Convert Property: when a model moves to a MySQL version, the new value of
' one property. Only "Datatype" changes: the old type's name is looked up in
' the list of the previous database, keeping its length or its precision and
' scale where the MySQL type takes them; a name the list does not hold gives
' an empty value, so that the property falls back to its default. A model
' that was MySQL already keeps its types.
Sub Evaluate_OnLoad()
    Dim Context, Document, Prev, Value, OldType, First, Scale, Paren, Params, Comma, Column
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Value = Context.CurrentProp
    If Context.PropName <> "Datatype" Then
        Document.Write Value
        Exit Sub
    End If
    Paren = InStr(Value, "(")
    First = ""
    Scale = ""
    If Paren > 0 Then
        OldType = Trim(Left(Value, Paren - 1))
        Params = Mid(Value, Paren + 1)
        If InStr(Params, ")") > 0 Then Params = Left(Params, InStr(Params, ")") - 1)
        Comma = InStr(Params, ",")
        If Comma > 0 Then
            First = Trim(Left(Params, Comma - 1))
            Scale = Trim(Mid(Params, Comma + 1))
        Else
            First = Trim(Params)
        End If
    Else
        OldType = Trim(Value)
    End If
    Prev = Context.PrevDatabase
    If Left(Prev, 3) = "DB2" Then
        ' A character column that holds bits becomes binary.
        Set Column = Context.Object
        If Not Column Is Nothing Then
            If GlobalNamespacePropText(Column, "For Data") = "BIT" Then
                If UCase(OldType) = "CHAR" Or UCase(OldType) = "CHARACTER" Then OldType = "BINARY"
                If UCase(OldType) = "VARCHAR" Or UCase(OldType) = "CHARACTER VARYING" Then OldType = "VARBINARY"
            End If
        End If
        Document.Write MyConverted(MyDb2Types(), OldType, First, Scale)
    ElseIf Left(Prev, 10) = "PostgreSQL" Then
        Document.Write MyConverted(MyPostgresTypes(), OldType, First, Scale)
    ElseIf Left(Prev, 6) = "Oracle" Then
        Document.Write MyConverted(MyOracleTypes(), OldType, First, Scale)
    ElseIf Left(Prev, 10) = "SQL Server" Then
        Document.Write MyConverted(MySqlServerTypes(), OldType, First, Scale)
    ElseIf Prev = "ODBC" Or Left(Prev, 6) = "Access" Then
        Document.Write MyConverted(MyAccessAndOdbcTypes(), OldType, First, Scale)
    ElseIf LCase(Prev) = "logical" Or LCase(Prev) = "conceptual" Then
        Document.Write MyConverted(MyLogicalTypes(), OldType, First, Scale)
    ElseIf Left(Prev, 5) = "MySQL" Then
        Document.Write Value
    Else
        Document.Write "Fail - Unknown Previous Database"
    End If
End Sub

' The MySQL type of a list's row "OLD|NEW|KEEP" whose OLD is the name (in any
' case): KEEP "L" keeps the length, "PS" the precision and scale, "L*" the
' length or else the type after the "*" when there is none.
Function MyConverted(List, OldType, First, Scale)
    Dim Row, Parts, Keep
    MyConverted = ""
    For Each Row In List
        Parts = Split(Row, "|")
        If UCase(Parts(0)) = UCase(OldType) Then
            Keep = Parts(2)
            MyConverted = Parts(1)
            If Keep = "L" And First <> "" Then
                MyConverted = Parts(1) & "(" & First & ")"
            ElseIf Left(Keep, 2) = "L*" Then
                If First <> "" And UCase(First) <> "MAX" Then
                    MyConverted = Parts(1) & "(" & First & ")"
                Else
                    MyConverted = Mid(Keep, 3)
                End If
            ElseIf Keep = "PS" And First <> "" Then
                If Scale <> "" Then
                    MyConverted = Parts(1) & "(" & First & "," & Scale & ")"
                Else
                    MyConverted = Parts(1) & "(" & First & ")"
                End If
            End If
            Exit Function
        End If
    Next
End Function

Function MyDb2Types()
    MyDb2Types = Array("BIGINT|BIGINT|", "INTEGER|INTEGER|", "INT|INTEGER|", "SMALLINT|SMALLINT|", _
        "DECIMAL|DECIMAL|PS", "DEC|DECIMAL|PS", "NUMERIC|NUMERIC|PS", "REAL|FLOAT|", "DOUBLE|DOUBLE|", "FLOAT|DOUBLE|", _
        "DECFLOAT|DOUBLE|", "BLOB|BLOB|", "BINARY LARGE OBJECT|BLOB|", "CLOB|LONGTEXT|", "CHARACTER LARGE OBJECT|LONGTEXT|", _
        "CHAR|CHAR|L", "CHARACTER|CHAR|L", "BINARY|BINARY|L", "VARCHAR|VARCHAR|L", "CHARACTER VARYING|VARCHAR|L", _
        "VARBINARY|VARBINARY|L", "LONG VARCHAR|LONGTEXT|", "GRAPHIC|BINARY|L", "VARGRAPHIC|VARBINARY|L*LONGBLOB", _
        "LONG VARGRAPHIC|LONGBLOB|", "DBCLOB|LONGTEXT|", "DATE|DATE|", "TIME|TIME|", "TIMESTAMP|TIMESTAMP|", _
        "DB2SECURITYLABEL|BINARY(128)|", "XML|LONGTEXT|")
End Function

Function MyPostgresTypes()
    MyPostgresTypes = Array("smallint|SMALLINT|", "int2|SMALLINT|", "integer|INTEGER|", "int|INTEGER|", "int4|INTEGER|", _
        "bigint|BIGINT|", "int8|BIGINT|", "serial|INTEGER|", "bigserial|BIGINT|", "smallserial|SMALLINT|", _
        "numeric|NUMERIC|PS", "decimal|DECIMAL|PS", "real|FLOAT|", "float4|FLOAT|", "double precision|DOUBLE|", _
        "float8|DOUBLE|", "money|DECIMAL(19,2)|", "char|CHAR|L", "character|CHAR|L", "varchar|VARCHAR|L", _
        "character varying|VARCHAR|L", "text|LONGTEXT|", "bytea|LONGBLOB|", "boolean|BOOLEAN|", "bool|BOOLEAN|", _
        "date|DATE|", "time|TIME|", "timestamp|DATETIME|", "timestamptz|DATETIME|", "uuid|CHAR(36)|", "json|JSON|", _
        "jsonb|JSON|", "xml|LONGTEXT|", "bit|BIT|L", "bit varying|BIT|L")
End Function

Function MyOracleTypes()
    MyOracleTypes = Array("NUMBER|DECIMAL|PS", "INTEGER|INTEGER|", "INT|INTEGER|", "SMALLINT|SMALLINT|", _
        "FLOAT|DOUBLE|", "BINARY_FLOAT|FLOAT|", "BINARY_DOUBLE|DOUBLE|", "DECIMAL|DECIMAL|PS", "CHAR|CHAR|L", _
        "NCHAR|NCHAR|L", "VARCHAR|VARCHAR|L", "VARCHAR2|VARCHAR|L", "NVARCHAR2|NVARCHAR|L", "CLOB|LONGTEXT|", _
        "NCLOB|LONGTEXT|", "LONG|LONGTEXT|", "BLOB|LONGBLOB|", "LONG RAW|LONGBLOB|", "RAW|VARBINARY|L", "BFILE|VARCHAR(255)|", _
        "DATE|DATETIME|", "TIMESTAMP|DATETIME|", "XMLTYPE|LONGTEXT|", "ROWID|CHAR(18)|")
End Function

Function MySqlServerTypes()
    MySqlServerTypes = Array("bigint|BIGINT|", "int|INT|", "smallint|SMALLINT|", "tinyint|TINYINT|", "bit|BIT|", _
        "decimal|DECIMAL|PS", "numeric|NUMERIC|PS", "money|DECIMAL(19,4)|", "smallmoney|DECIMAL(10,4)|", "float|DOUBLE|", _
        "real|FLOAT|", "datetime|DATETIME|", "datetime2|DATETIME|", "smalldatetime|DATETIME|", "datetimeoffset|DATETIME|", _
        "date|DATE|", "time|TIME|", "char|CHAR|L", "nchar|NCHAR|L", "varchar|VARCHAR|L*LONGTEXT", "nvarchar|NVARCHAR|L*LONGTEXT", _
        "text|LONGTEXT|", "ntext|LONGTEXT|", "binary|BINARY|L", "varbinary|VARBINARY|L*LONGBLOB", "image|LONGBLOB|", _
        "uniqueidentifier|CHAR(36)|", "xml|LONGTEXT|", "timestamp|BINARY(8)|", "rowversion|BINARY(8)|")
End Function

Function MyAccessAndOdbcTypes()
    MyAccessAndOdbcTypes = Array("TEXT|VARCHAR|L", "MEMO|LONGTEXT|", "LONGTEXT|LONGTEXT|", "BYTE|TINYINT|", _
        "INTEGER|INTEGER|", "LONG|INTEGER|", "SINGLE|FLOAT|", "DOUBLE|DOUBLE|", "CURRENCY|DECIMAL(19,4)|", _
        "COUNTER|INTEGER|", "AUTOINCREMENT|INTEGER|", "YESNO|BIT|", "BIT|BIT|", "DATETIME|DATETIME|", "OLEOBJECT|LONGBLOB|", _
        "LONGBINARY|LONGBLOB|", "GUID|CHAR(36)|", "CHAR|CHAR|L", "VARCHAR|VARCHAR|L", "LONGVARCHAR|LONGTEXT|", _
        "SMALLINT|SMALLINT|", "BIGINT|BIGINT|", "TINYINT|TINYINT|", "DECIMAL|DECIMAL|PS", "NUMERIC|NUMERIC|PS", _
        "FLOAT|DOUBLE|", "REAL|FLOAT|", "DATE|DATE|", "TIME|TIME|", "TIMESTAMP|DATETIME|", "BINARY|BINARY|L", _
        "VARBINARY|VARBINARY|L", "LONGVARBINARY|LONGBLOB|")
End Function

Function MyLogicalTypes()
    MyLogicalTypes = Array("CHAR|CHAR|L", "CHARACTER|CHAR|L", "VARCHAR|VARCHAR|L", "TEXT|LONGTEXT|", "INTEGER|INTEGER|", _
        "INT|INTEGER|", "SMALLINT|SMALLINT|", "BIGINT|BIGINT|", "DECIMAL|DECIMAL|PS", "NUMERIC|NUMERIC|PS", "NUMBER|DECIMAL|PS", _
        "FLOAT|DOUBLE|", "REAL|FLOAT|", "DOUBLE|DOUBLE|", "DATE|DATE|", "TIME|TIME|", "TIMESTAMP|DATETIME|", "DATETIME|DATETIME|", _
        "BOOLEAN|BOOLEAN|", "BLOB|LONGBLOB|", "CLOB|LONGTEXT|", "BINARY|BINARY|L", "VARBINARY|VARBINARY|L", _
        "BYTE|TINYINT|", "SHORT INTEGER|SMALLINT|", "LONG INTEGER|BIGINT|", "SHORT FLOAT|FLOAT|", "LONG FLOAT|DOUBLE|", _
        "MONEY|DECIMAL(19,4)|", "SERIAL|INTEGER|", "DATE TIME|DATETIME|", "CHARS|CHAR|L", "LONG CHARS|LONGTEXT|", _
        "VAR CHARS|VARCHAR|L", "LONG VARIABLE CHARS|LONGTEXT|", "MULTIBYTE|CHAR|L", "VAR MULTIBYTE|VARCHAR|L", _
        "LONG VARIABLE MULTIBYTE|LONGTEXT|", "LONG BINARY|LONGBLOB|", "VAR BINARY|VARBINARY|L", "IMAGE|LONGBLOB|", _
        "BITMAP|LONGBLOB|")
End Function
