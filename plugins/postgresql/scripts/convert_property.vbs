' Convert Property: the value a property takes when a model of another
' database becomes a PostgreSQL model. Only "Datatype" changes: the old type
' is looked up in the list of the database the model had, keeping its length,
' or its precision and scale, where the PostgreSQL type takes them. A name the
' list does not hold gives "", so that the property falls back to its default.
Sub Evaluate_OnLoad()
    Dim Context, Document, Previous, Value
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Value = Context.CurrentProp
    If Context.PropName <> "Datatype" Then
        Document.Write Value
        Exit Sub
    End If
    Previous = LCase(Context.PrevDatabase)
    If Left(Previous, 5) = "mysql" Then
        Document.Write PgFromMySQL(Value)
    ElseIf Left(Previous, 6) = "oracle" Then
        Document.Write PgFromOracle(Value)
    ElseIf Left(Previous, 10) = "sql server" Then
        Document.Write PgFromSQLServer(Value)
    ElseIf Previous = "odbc" Or Left(Previous, 6) = "access" Then
        Document.Write PgFromODBC(Value)
    ElseIf Left(Previous, 3) = "db2" Then
        Document.Write PgFromDB2(Value)
    ElseIf Previous = "logical" Or Previous = "conceptual" Then
        Document.Write PgFromLogical(Value)
    Else
        Document.Write "Fail - Unknown Previous Database"
    End If
End Sub

' The type with its length, when the old type had one.
Function PgWithLength(TypeName, Length)
    PgWithLength = TypeName
    If Trim(Length) <> "" Then PgWithLength = TypeName & "(" & Trim(Length) & ")"
End Function

' The type with its precision and scale, those the old type had.
Function PgWithPrecision(TypeName, Precision, Scale)
    PgWithPrecision = TypeName
    If Trim(Precision) = "" Then Exit Function
    If Trim(Scale) = "" Then
        PgWithPrecision = TypeName & "(" & Trim(Precision) & ")"
    Else
        PgWithPrecision = TypeName & "(" & Trim(Precision) & "," & Trim(Scale) & ")"
    End If
End Function

' A length the server takes for varchar: "max" and the like have none.
Function PgPlainLength(Length)
    PgPlainLength = Trim(Length)
    If Not IsNumeric(PgPlainLength) Then PgPlainLength = ""
End Function

Function PgFromMySQL(Value)
    Dim Name, P1, P2
    Name = UCase(Trim(DatatypeName(Value)))
    P1 = DatatypeParam1(Value)
    P2 = DatatypeParam2(Value)
    Select Case Name
        Case "BIT", "BOOL", "BOOLEAN"
            PgFromMySQL = "boolean"
        Case "TINYINT", "SMALLINT"
            PgFromMySQL = "smallint"
        Case "MEDIUMINT", "INT", "INTEGER"
            PgFromMySQL = "integer"
        Case "BIGINT"
            PgFromMySQL = "bigint"
        Case "FLOAT", "REAL"
            PgFromMySQL = "real"
        Case "DOUBLE", "DOUBLE PRECISION"
            PgFromMySQL = "double precision"
        Case "DECIMAL", "DEC", "FIXED"
            PgFromMySQL = PgWithPrecision("decimal", P1, P2)
        Case "NUMERIC"
            PgFromMySQL = PgWithPrecision("numeric", P1, P2)
        Case "DATE", "DATETIME", "YEAR"
            PgFromMySQL = "date"
        Case "TIMESTAMP"
            PgFromMySQL = "timestamp"
        Case "TIME"
            PgFromMySQL = "time"
        Case "CHAR"
            PgFromMySQL = PgWithLength("char", P1)
        Case "VARCHAR"
            PgFromMySQL = PgWithLength("varchar", PgPlainLength(P1))
        Case "TINYTEXT", "TEXT", "MEDIUMTEXT", "LONGTEXT"
            PgFromMySQL = "text"
        Case "BINARY", "VARBINARY", "TINYBLOB", "BLOB", "MEDIUMBLOB", "LONGBLOB"
            PgFromMySQL = "bytea"
        Case "ENUM"
            PgFromMySQL = "varchar(20)"
        Case "SET"
            PgFromMySQL = "varchar(100)"
        Case Else
            PgFromMySQL = ""
    End Select
End Function

Function PgFromOracle(Value)
    Dim Name, P1, P2
    Name = UCase(Trim(DatatypeName(Value)))
    P1 = DatatypeParam1(Value)
    P2 = DatatypeParam2(Value)
    Select Case Name
        Case "SMALLINT"
            PgFromOracle = "smallint"
        Case "INT", "INTEGER"
            PgFromOracle = "integer"
        Case "NUMBER", "NUMERIC", "DECIMAL", "DEC"
            PgFromOracle = PgWithPrecision("numeric", P1, P2)
        Case "FLOAT", "BINARY_DOUBLE", "DOUBLE PRECISION"
            PgFromOracle = "double precision"
        Case "REAL", "BINARY_FLOAT"
            PgFromOracle = "real"
        Case "CHAR", "NCHAR", "CHARACTER"
            PgFromOracle = PgWithLength("char", P1)
        Case "VARCHAR", "VARCHAR2", "NVARCHAR2"
            PgFromOracle = PgWithLength("varchar", PgPlainLength(P1))
        Case "LONG", "CLOB", "NCLOB"
            PgFromOracle = "text"
        Case "RAW", "LONG RAW", "BLOB", "BFILE"
            PgFromOracle = "bytea"
        Case "DATE", "TIMESTAMP"
            PgFromOracle = "timestamp"
        Case "TIMESTAMP WITH TIME ZONE", "TIMESTAMP WITH LOCAL TIME ZONE"
            PgFromOracle = "timestamp with time zone"
        Case "INTERVAL YEAR TO MONTH", "INTERVAL DAY TO SECOND"
            PgFromOracle = "interval"
        Case "ROWID", "UROWID"
            PgFromOracle = "varchar(4000)"
        Case "XMLTYPE"
            PgFromOracle = "xml"
        Case Else
            PgFromOracle = ""
    End Select
End Function

Function PgFromSQLServer(Value)
    Dim Name, P1, P2
    Name = LCase(Trim(DatatypeName(Value)))
    P1 = DatatypeParam1(Value)
    P2 = DatatypeParam2(Value)
    Select Case Name
        Case "bit"
            PgFromSQLServer = "boolean"
        Case "tinyint", "smallint"
            PgFromSQLServer = "smallint"
        Case "int"
            PgFromSQLServer = "integer"
        Case "bigint"
            PgFromSQLServer = "bigint"
        Case "decimal", "numeric"
            PgFromSQLServer = PgWithPrecision(Name, P1, P2)
        Case "money", "smallmoney"
            PgFromSQLServer = "money"
        Case "float"
            PgFromSQLServer = "double precision"
        Case "real"
            PgFromSQLServer = "real"
        Case "date"
            PgFromSQLServer = "date"
        Case "time"
            PgFromSQLServer = "time"
        Case "datetime", "datetime2", "smalldatetime"
            PgFromSQLServer = "timestamp"
        Case "datetimeoffset"
            PgFromSQLServer = "timestamp with time zone"
        Case "char", "nchar"
            PgFromSQLServer = PgWithLength("char", PgPlainLength(P1))
        Case "varchar", "nvarchar", "sysname"
            PgFromSQLServer = PgWithLength("varchar", PgPlainLength(P1))
        Case "text", "ntext"
            PgFromSQLServer = "text"
        Case "binary", "varbinary", "image", "timestamp", "rowversion"
            PgFromSQLServer = "bytea"
        Case "uniqueidentifier"
            PgFromSQLServer = "uuid"
        Case "xml"
            PgFromSQLServer = "xml"
        Case Else
            PgFromSQLServer = ""
    End Select
End Function

Function PgFromODBC(Value)
    Dim Name, P1, P2
    Name = UCase(Trim(DatatypeName(Value)))
    P1 = DatatypeParam1(Value)
    P2 = DatatypeParam2(Value)
    Select Case Name
        Case "BIT", "YESNO", "BOOLEAN", "LOGICAL"
            PgFromODBC = "boolean"
        Case "TINYINT", "BYTE", "SMALLINT", "SHORT"
            PgFromODBC = "smallint"
        Case "INTEGER", "INT", "LONG", "COUNTER", "AUTOINCREMENT"
            PgFromODBC = "integer"
        Case "BIGINT"
            PgFromODBC = "bigint"
        Case "DECIMAL", "NUMERIC"
            PgFromODBC = PgWithPrecision(LCase(Name), P1, P2)
        Case "REAL", "SINGLE"
            PgFromODBC = "real"
        Case "FLOAT", "DOUBLE"
            PgFromODBC = "double precision"
        Case "CURRENCY", "MONEY"
            PgFromODBC = "money"
        Case "DATE"
            PgFromODBC = "date"
        Case "TIME"
            PgFromODBC = "time"
        Case "TIMESTAMP", "DATETIME", "UTCDATETIME"
            PgFromODBC = "timestamp"
        Case "CHAR", "WCHAR"
            PgFromODBC = PgWithLength("char", P1)
        Case "VARCHAR", "VARWCHAR", "TEXT"
            PgFromODBC = PgWithLength("varchar", PgPlainLength(P1))
        Case "LONG VARCHAR", "LONG VARWCHAR", "MEMO", "LONGTEXT"
            PgFromODBC = "text"
        Case "BINARY", "VARBINARY", "LONG VARBINARY", "OLEOBJECT", "LONGBINARY"
            PgFromODBC = "bytea"
        Case "GUID", "REPLICATIONID"
            PgFromODBC = "uuid"
        Case Else
            PgFromODBC = ""
    End Select
End Function

Function PgFromDB2(Value)
    Dim Name, P1, P2
    Name = UCase(Trim(DatatypeName(Value)))
    P1 = DatatypeParam1(Value)
    P2 = DatatypeParam2(Value)
    Select Case Name
        Case "SMALLINT"
            PgFromDB2 = "smallint"
        Case "INT", "INTEGER"
            PgFromDB2 = "integer"
        Case "BIGINT"
            PgFromDB2 = "bigint"
        Case "DECIMAL", "DEC", "NUMERIC"
            PgFromDB2 = PgWithPrecision("decimal", P1, P2)
        Case "REAL"
            PgFromDB2 = "real"
        Case "DOUBLE", "DOUBLE PRECISION", "FLOAT", "DECFLOAT"
            PgFromDB2 = "double precision"
        Case "CHAR", "CHARACTER", "GRAPHIC"
            PgFromDB2 = PgWithLength("char", P1)
        Case "VARCHAR", "VARGRAPHIC", "CHARACTER VARYING"
            PgFromDB2 = PgWithLength("varchar", PgPlainLength(P1))
        Case "LONG VARCHAR", "LONG VARGRAPHIC", "CLOB", "DBCLOB", "CHARACTER LARGE OBJECT"
            PgFromDB2 = "text"
        Case "BLOB", "BINARY LARGE OBJECT", "BINARY", "VARBINARY", "DB2SECURITYLABEL"
            PgFromDB2 = "bytea"
        Case "DATE"
            PgFromDB2 = "date"
        Case "TIME"
            PgFromDB2 = "time"
        Case "TIMESTAMP"
            PgFromDB2 = "timestamp"
        Case "XML"
            PgFromDB2 = "xml"
        Case Else
            PgFromDB2 = ""
    End Select
End Function

' The logical model's types; a name the list does not hold becomes text.
Function PgFromLogical(Value)
    Dim Name, P1, P2
    Name = LCase(Trim(DatatypeName(Value)))
    P1 = DatatypeParam1(Value)
    P2 = DatatypeParam2(Value)
    Select Case Name
        Case "boolean", "bit"
            PgFromLogical = "boolean"
        Case "smallint", "short integer", "byte"
            PgFromLogical = "smallint"
        Case "integer", "int"
            PgFromLogical = "integer"
        Case "bigint", "long integer"
            PgFromLogical = "bigint"
        Case "serial"
            If IsNumeric(Trim(P1)) Then
                If CLng(Trim(P1)) >= 8 Then
                    PgFromLogical = "bigserial"
                Else
                    PgFromLogical = "serial"
                End If
            Else
                PgFromLogical = "serial"
            End If
        Case "decimal", "numeric", "number"
            PgFromLogical = PgWithPrecision("numeric", P1, P2)
        Case "real", "float", "short float"
            PgFromLogical = "real"
        Case "double", "double precision", "long float"
            PgFromLogical = "double precision"
        Case "money", "currency"
            PgFromLogical = "money"
        Case "date"
            PgFromLogical = "date"
        Case "time"
            PgFromLogical = "time"
        Case "timestamp", "datetime", "date time"
            PgFromLogical = "timestamp"
        Case "char", "character", "chars", "multibyte"
            PgFromLogical = PgWithLength("char", P1)
        Case "varchar", "string", "var chars", "var multibyte"
            PgFromLogical = PgWithLength("varchar", PgPlainLength(P1))
        Case "binary", "varbinary", "blob", "image", "var binary", "long binary", "bitmap"
            PgFromLogical = "bytea"
        Case "uuid", "guid"
            PgFromLogical = "uuid"
        Case Else
            PgFromLogical = "text"
    End Select
End Function
