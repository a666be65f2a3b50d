' Convert Property: when a model becomes an Access model, a column's datatype
' is carried over to the Access type that stands for it, with its length
' or precision and scale; a type no list holds gives an empty value (the property's default). Every other
' property keeps its value.
Sub Evaluate_OnLoad()
    Dim Context, Document
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Dim Previous, Value, Name, P1, P2, List
    Previous = Context.PrevDatabase
    Value = Context.CurrentProp
    If Context.PropName <> "Datatype" Then
        Document.Write Value
        Exit Sub
    End If
    Name = UCase(Trim(DatatypeName(Value)))
    P1 = Trim(DatatypeParam1(Value))
    P2 = Trim(DatatypeParam2(Value))
    If Left(Previous, 6) = "Oracle" Then
        List = "SMALLINT=SMALLINT|INT=INTEGER|INTEGER=INTEGER|BIGINT=INTEGER|NUMBER=NUMERIC(2)|NUMERIC=NUMERIC(2)|DECIMAL=DECIMAL(2)|FLOAT=FLOAT|REAL=REAL|DOUBLE=DOUBLE|DOUBLE PRECISION=DOUBLE|CHAR=CHAR(1)|VARCHAR=VARCHAR(1)|VARCHAR2=VARCHAR(1)|NCHAR=WCHAR(1)|NVARCHAR2=VARWCHAR(1)|CLOB=LONG VARCHAR|NCLOB=LONG VARWCHAR|LONG=LONG VARCHAR|BLOB=LONG VARBINARY|RAW=VARBINARY(1)|DATE=TIMESTAMP|TIMESTAMP=TIMESTAMP"
    ElseIf Left(Previous, 10) = "SQL Server" Then
        List = "BIT=BIT|TINYINT=TINYINT|SMALLINT=SMALLINT|INT=INTEGER|BIGINT=BIGINT|REAL=REAL|FLOAT=DOUBLE|DECIMAL=DECIMAL(2)|NUMERIC=NUMERIC(2)|MONEY=DECIMAL(19,4)|DATETIME=TIMESTAMP|DATETIME2=TIMESTAMP|DATE=DATE|TIME=TIME|CHAR=CHAR(1)|VARCHAR=VARCHAR(1)|NCHAR=WCHAR(1)|NVARCHAR=VARWCHAR(1)|TEXT=LONG VARCHAR|NTEXT=LONG VARWCHAR|BINARY=BINARY(1)|VARBINARY=VARBINARY(1)|IMAGE=LONG VARBINARY|UNIQUEIDENTIFIER=GUID"
    ElseIf Left(Previous, 5) = "MySQL" Then
        List = "BIT=BIT|TINYINT=TINYINT|SMALLINT=SMALLINT|MEDIUMINT=INTEGER|INT=INTEGER|INTEGER=INTEGER|BIGINT=BIGINT|FLOAT=REAL|DOUBLE=DOUBLE|DECIMAL=DECIMAL(2)|NUMERIC=NUMERIC(2)|DATE=DATE|TIME=TIME|DATETIME=TIMESTAMP|TIMESTAMP=TIMESTAMP|CHAR=CHAR(1)|VARCHAR=VARCHAR(1)|TEXT=LONG VARCHAR|LONGTEXT=LONG VARCHAR|BINARY=BINARY(1)|VARBINARY=VARBINARY(1)|BLOB=LONG VARBINARY"
    ElseIf Left(Previous, 10) = "PostgreSQL" Then
        List = "BOOLEAN=BIT|SMALLINT=SMALLINT|INTEGER=INTEGER|INT=INTEGER|BIGINT=BIGINT|REAL=REAL|DOUBLE PRECISION=DOUBLE|DECIMAL=DECIMAL(2)|NUMERIC=NUMERIC(2)|SERIAL=INTEGER|BIGSERIAL=BIGINT|DATE=DATE|TIME=TIME|TIMESTAMP=TIMESTAMP|CHAR=CHAR(1)|CHARACTER=CHAR(1)|VARCHAR=VARCHAR(1)|CHARACTER VARYING=VARCHAR(1)|TEXT=LONG VARCHAR|BYTEA=LONG VARBINARY"
    ElseIf Left(Previous, 3) = "DB2" Then
        List = "SMALLINT=SMALLINT|INTEGER=INTEGER|INT=INTEGER|BIGINT=BIGINT|REAL=REAL|DOUBLE=DOUBLE|FLOAT=FLOAT|DECIMAL=DECIMAL(2)|NUMERIC=NUMERIC(2)|DATE=DATE|TIME=TIME|TIMESTAMP=TIMESTAMP|CHAR=CHAR(1)|CHARACTER=CHAR(1)|VARCHAR=VARCHAR(1)|LONG VARCHAR=LONG VARCHAR|CLOB=LONG VARCHAR|GRAPHIC=WCHAR(1)|VARGRAPHIC=VARWCHAR(1)|BLOB=LONG VARBINARY"
    ElseIf LCase(Previous) = "logical" Or LCase(Previous) = "conceptual" Then
        List = "BOOLEAN=BIT|BYTE=TINYINT|SHORT INTEGER=SMALLINT|INTEGER=INTEGER|LONG INTEGER=BIGINT|SHORT FLOAT=REAL|LONG FLOAT=DOUBLE|DECIMAL=DECIMAL(2)|NUMBER=NUMERIC(2)|MONEY=DECIMAL(19,4)|DATE TIME=TIMESTAMP|DATE=DATE|TIME=TIME|TIMESTAMP=TIMESTAMP|CHARS=CHAR(1)|VAR CHARS=VARCHAR(1)|LONG CHARS=LONG VARCHAR|LONG VARIABLE CHARS=LONG VARCHAR|MULTIBYTE=WCHAR(1)|VAR MULTIBYTE=VARWCHAR(1)|LONG VARIABLE MULTIBYTE=LONG VARWCHAR|BINARY=BINARY(1)|VAR BINARY=VARBINARY(1)|TEXT=LONG VARCHAR|SERIAL=INTEGER"
    Else
        Document.Write "Fail - Unknown Previous Database"
        Exit Sub
    End If
    Document.Write AccMap(Name, P1, P2, List)
End Sub

' The type a list maps the name to, with the old parameters where the new
' type takes them ("(1)" the length, "(2)" precision and scale); "" for a
' name the list does not hold.
Function AccMap(Name, P1, P2, List)
    Dim Row, Parts, Target
    AccMap = ""
    For Each Row In Split(List, "|")
        Parts = Split(Row, "=")
        If Parts(0) = Name Then
            Target = Parts(1)
            If Right(Target, 3) = "(1)" Then
                AccMap = Left(Target, Len(Target) - 3)
                If P1 <> "" Then AccMap = AccMap & "(" & P1 & ")"
            ElseIf Right(Target, 3) = "(2)" Then
                AccMap = Left(Target, Len(Target) - 3)
                If P1 <> "" And P2 <> "" Then
                    AccMap = AccMap & "(" & P1 & "," & P2 & ")"
                ElseIf P1 <> "" Then
                    AccMap = AccMap & "(" & P1 & ")"
                End If
            Else
                AccMap = Target
            End If
            Exit Function
        End If
    Next
End Function
