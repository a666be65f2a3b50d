' Convert Property: when a model moves to an Oracle version, the new value of
' one property. Only "Datatype" changes: the old type's name (upper-cased)
' is looked up in the list of the previous database's family, keeping its
' length or its precision and scale where the Oracle type takes them; a name
' the list does not hold gives an empty value, so that the property falls
' back to its default. A model that was Oracle already keeps its types.
' A DB2 VARCHAR becomes VARCHAR2 with its length: a fixed-length CHAR would
' pad every value.
Sub Evaluate_OnLoad()
    Dim Context, Document, Prev, Value, OldType, First, Scale, Column, List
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
    If Left(Prev, 6) = "Oracle" Then
        Document.Write Value
        Exit Sub
    ElseIf Left(Prev, 3) = "DB2" Then
        ' A character column that holds bits becomes raw bytes.
        Set Column = Context.Object
        If Not Column Is Nothing Then
            If UCase(GlobalNamespacePropText(Column, "For Data")) = "BIT" Then
                Select Case OldType
                    Case "CHAR", "CHARACTER", "VARCHAR", "CHARACTER VARYING"
                        If First = "" Then
                            Document.Write "RAW(1)"
                        ElseIf IsNumeric(First) And Len(First) <= 9 Then
                            If CLng(First) <= 2000 Then
                                Document.Write "RAW(" & First & ")"
                            Else
                                Document.Write "BLOB"
                            End If
                        Else
                            Document.Write "BLOB"
                        End If
                        Exit Sub
                    Case "LONG VARCHAR"
                        Document.Write "BLOB"
                        Exit Sub
                End Select
            End If
        End If
        List = OraDb2Types()
    ElseIf Left(Prev, 5) = "MySQL" Then
        List = OraMySqlTypes()
    ElseIf Left(Prev, 10) = "SQL Server" Then
        List = OraSqlServerTypes()
    ElseIf Left(Prev, 10) = "PostgreSQL" Then
        List = OraPostgresTypes()
    ElseIf Prev = "ODBC" Or Left(Prev, 6) = "Access" Then
        List = OraAccessAndOdbcTypes()
    ElseIf LCase(Prev) = "logical" Or LCase(Prev) = "conceptual" Then
        ' Not in the prose: without it every logical column lost its datatype
        ' in a change to Oracle.
        List = OraLogicalTypes()
    Else
        Document.Write "Fail - Unknown Previous Database"
        Exit Sub
    End If
    Document.Write OraConverted(List, OldType, First, Scale)
End Sub

' The Oracle type of a list's row "OLD|NEW|KEEP" whose OLD is the name: KEEP
' "PS" keeps the precision and scale, "L" the length; "L<n>*<type>" keeps a
' length up to n and gives <type> for a longer one, for none or for "max".
Function OraConverted(List, OldType, First, Scale)
    Dim Row, Parts, Keep, Star, Limit
    OraConverted = ""
    For Each Row In List
        Parts = Split(Row, "|")
        If Parts(0) = OldType Then
            Keep = Parts(2)
            OraConverted = Parts(1)
            If Keep = "PS" And First <> "" Then
                If Scale <> "" Then
                    OraConverted = Parts(1) & "(" & First & "," & Scale & ")"
                Else
                    OraConverted = Parts(1) & "(" & First & ")"
                End If
            ElseIf Keep = "L" And First <> "" Then
                OraConverted = Parts(1) & "(" & First & ")"
            ElseIf Left(Keep, 1) = "L" And InStr(Keep, "*") > 0 Then
                Star = InStr(Keep, "*")
                Limit = Mid(Keep, 2, Star - 2)
                OraConverted = Mid(Keep, Star + 1)
                If IsNumeric(First) And Len(First) <= 9 Then
                    If CLng(First) <= CLng(Limit) Then OraConverted = Parts(1) & "(" & First & ")"
                End If
            End If
            Exit Function
        End If
    Next
End Function

Function OraDb2Types()
    OraDb2Types = Array("BIGINT|NUMBER(19)|", "INTEGER|NUMBER(10)|", "INT|NUMBER(10)|", "SMALLINT|NUMBER(5)|", _
        "DECIMAL|NUMBER|PS", "DEC|NUMBER|PS", "NUMERIC|NUMBER|PS", "DECFLOAT|NUMBER|", "REAL|BINARY_FLOAT|", _
        "DOUBLE|BINARY_DOUBLE|", "DOUBLE PRECISION|BINARY_DOUBLE|", "FLOAT|FLOAT|", "CHAR|CHAR|L", "CHARACTER|CHAR|L", _
        "VARCHAR|VARCHAR2|L4000*CLOB", "CHARACTER VARYING|VARCHAR2|L4000*CLOB", "LONG VARCHAR|CLOB|", "CLOB|CLOB|", _
        "CHARACTER LARGE OBJECT|CLOB|", "GRAPHIC|NCHAR|L", "VARGRAPHIC|RAW|L2000*LONG RAW", "LONG VARGRAPHIC|NCLOB|", _
        "DBCLOB|NCLOB|", "BLOB|BLOB|", "BINARY LARGE OBJECT|BLOB|", "BINARY|RAW|L2000*BLOB", "VARBINARY|RAW|L2000*BLOB", _
        "DATE|DATE|", "TIME|DATE|", "TIMESTAMP|TIMESTAMP|", "XML|CLOB|", "ROWID|ROWID|")
End Function

Function OraMySqlTypes()
    OraMySqlTypes = Array("BIT|NUMBER(1)|", "BOOL|NUMBER(1)|", "BOOLEAN|NUMBER(1)|", "TINYINT|NUMBER(3)|", _
        "SMALLINT|NUMBER(5)|", "MEDIUMINT|NUMBER(7)|", "INT|NUMBER(10)|", "INTEGER|NUMBER(10)|", "BIGINT|NUMBER(19)|", _
        "DECIMAL|NUMBER|PS", "DEC|NUMBER|PS", "NUMERIC|NUMBER|PS", "FLOAT|BINARY_FLOAT|", "DOUBLE|BINARY_DOUBLE|", _
        "DOUBLE PRECISION|BINARY_DOUBLE|", "REAL|BINARY_DOUBLE|", "CHAR|CHAR|L", "VARCHAR|VARCHAR2|L4000*CLOB", _
        "TINYTEXT|VARCHAR2(255)|", "TEXT|CLOB|", "MEDIUMTEXT|CLOB|", "LONGTEXT|CLOB|", "BINARY|RAW|L2000*BLOB", _
        "VARBINARY|RAW|L2000*BLOB", "TINYBLOB|RAW(255)|", "BLOB|BLOB|", "MEDIUMBLOB|BLOB|", "LONGBLOB|BLOB|", _
        "DATE|DATE|", "TIME|DATE|", "DATETIME|DATE|", "TIMESTAMP|TIMESTAMP|", "YEAR|NUMBER(4)|", _
        "ENUM|VARCHAR2(20)|", "SET|VARCHAR2(100)|", "JSON|CLOB|")
End Function

Function OraSqlServerTypes()
    OraSqlServerTypes = Array("BIGINT|NUMBER(19)|", "INT|NUMBER(10)|", "SMALLINT|NUMBER(5)|", "TINYINT|NUMBER(3)|", _
        "BIT|NUMBER(1)|", "DECIMAL|NUMBER|PS", "NUMERIC|NUMBER|PS", "MONEY|NUMBER(19,4)|", "SMALLMONEY|NUMBER(10,4)|", _
        "FLOAT|BINARY_DOUBLE|", "REAL|BINARY_FLOAT|", "DATETIME|DATE|", "SMALLDATETIME|DATE|", "DATE|DATE|", _
        "TIME|DATE|", "DATETIME2|TIMESTAMP|", "DATETIMEOFFSET|TIMESTAMP WITH TIME ZONE|", "CHAR|CHAR|L", _
        "NCHAR|NCHAR|L", "VARCHAR|VARCHAR2|L4000*CLOB", "NVARCHAR|NVARCHAR2|L2000*NCLOB", "TEXT|CLOB|", _
        "NTEXT|NCLOB|", "BINARY|RAW|L2000*BLOB", "VARBINARY|RAW|L2000*BLOB", "IMAGE|BLOB|", _
        "UNIQUEIDENTIFIER|CHAR(36)|", "XML|XMLTYPE|", "TIMESTAMP|RAW(8)|", "ROWVERSION|RAW(8)|", "SYSNAME|NVARCHAR2(128)|")
End Function

Function OraPostgresTypes()
    OraPostgresTypes = Array("SMALLINT|NUMBER(5)|", "INT2|NUMBER(5)|", "INTEGER|NUMBER(10)|", "INT|NUMBER(10)|", _
        "INT4|NUMBER(10)|", "BIGINT|NUMBER(19)|", "INT8|NUMBER(19)|", "SMALLSERIAL|NUMBER(5)|", "SERIAL|NUMBER(10)|", _
        "BIGSERIAL|NUMBER(19)|", "NUMERIC|NUMBER|PS", "DECIMAL|NUMBER|PS", "REAL|BINARY_FLOAT|", "FLOAT4|BINARY_FLOAT|", _
        "DOUBLE PRECISION|BINARY_DOUBLE|", "FLOAT8|BINARY_DOUBLE|", "MONEY|NUMBER(19,2)|", "CHAR|CHAR|L", _
        "CHARACTER|CHAR|L", "VARCHAR|VARCHAR2|L4000*CLOB", "CHARACTER VARYING|VARCHAR2|L4000*CLOB", "TEXT|CLOB|", _
        "BYTEA|BLOB|", "BOOLEAN|NUMBER(1)|", "BOOL|NUMBER(1)|", "DATE|DATE|", "TIME|DATE|", "TIMESTAMP|TIMESTAMP|", _
        "TIMESTAMPTZ|TIMESTAMP WITH TIME ZONE|", "TIMESTAMP WITH TIME ZONE|TIMESTAMP WITH TIME ZONE|", _
        "UUID|CHAR(36)|", "XML|XMLTYPE|", "JSON|CLOB|", "JSONB|CLOB|")
End Function

Function OraAccessAndOdbcTypes()
    OraAccessAndOdbcTypes = Array("BIT|NUMBER(1)|", "YESNO|NUMBER(1)|", "BYTE|NUMBER(3)|", "TINYINT|NUMBER(3)|", _
        "SMALLINT|NUMBER(5)|", "INTEGER|NUMBER(10)|", "LONG|NUMBER(10)|", "COUNTER|NUMBER(10)|", _
        "AUTOINCREMENT|NUMBER(10)|", "BIGINT|NUMBER(19)|", "DECIMAL|NUMBER|PS", "NUMERIC|NUMBER|PS", _
        "CURRENCY|NUMBER(19,4)|", "REAL|BINARY_FLOAT|", "SINGLE|BINARY_FLOAT|", "FLOAT|BINARY_DOUBLE|", _
        "DOUBLE|BINARY_DOUBLE|", "CHAR|CHAR|L", "WCHAR|NCHAR|L", "VARCHAR|VARCHAR2|L4000*CLOB", "TEXT|VARCHAR2|L4000*CLOB", _
        "VARWCHAR|NVARCHAR2|L2000*NCLOB", "LONG VARCHAR|CLOB|", "LONGVARCHAR|CLOB|", "LONGTEXT|CLOB|", "MEMO|CLOB|", _
        "LONG VARWCHAR|NCLOB|", "BINARY|RAW|L2000*BLOB", "VARBINARY|RAW|L2000*BLOB", "LONG VARBINARY|BLOB|", _
        "LONGVARBINARY|BLOB|", "LONGBINARY|BLOB|", "OLEOBJECT|BLOB|", "DATE|DATE|", "TIME|DATE|", "DATETIME|DATE|", _
        "TIMESTAMP|TIMESTAMP|", "GUID|CHAR(36)|")
End Function

' The logical model's types.
Function OraLogicalTypes()
    OraLogicalTypes = Array("BOOLEAN|NUMBER(1)|", "BYTE|NUMBER(3)|", "SHORT INTEGER|NUMBER(5)|", "INTEGER|NUMBER(10)|", _
        "LONG INTEGER|NUMBER(19)|", "SHORT FLOAT|BINARY_FLOAT|", "LONG FLOAT|BINARY_DOUBLE|", "FLOAT|FLOAT|", _
        "DECIMAL|NUMBER|PS", "NUMBER|NUMBER|PS", "MONEY|NUMBER(19,4)|", "SERIAL|NUMBER(10)|", "DATE|DATE|", _
        "DATE TIME|DATE|", "TIME|DATE|", "TIMESTAMP|TIMESTAMP|", "CHARS|CHAR|L", "LONG CHARS|CLOB|", _
        "VAR CHARS|VARCHAR2|L4000*CLOB", "LONG VARIABLE CHARS|CLOB|", "TEXT|CLOB|", "MULTIBYTE|NCHAR|L", _
        "VAR MULTIBYTE|NVARCHAR2|L2000*NCLOB", "LONG VARIABLE MULTIBYTE|NCLOB|", "BINARY|RAW|L2000*BLOB", _
        "LONG BINARY|BLOB|", "VAR BINARY|RAW|L2000*BLOB", "IMAGE|BLOB|", "BITMAP|BLOB|")
End Function
