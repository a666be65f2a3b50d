' Convert Property: when a model becomes logical, a column's datatype is
' carried over to the logical type that stands for it, with its length or
' precision and scale where the logical type takes them; a name no list
' holds becomes "Text". Every other property keeps its value.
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
    If Previous = "ODBC" Or Left(Previous, 6) = "Access" Then
        List = "BIT=Boolean|TINYINT=Byte|SMALLINT=Short Integer|INTEGER=Integer|BIGINT=Long Integer|REAL=Short Float|SINGLE=Short Float|DOUBLE=Long Float|DOUBLE PRECISION=Long Float|DECIMAL=Decimal(2)|NUMERIC=Number(2)|DATETIME=Date Time|UTCDATETIME=Date Time|DATE=Date|TIME=Time|UTCTIME=Time|TIMESTAMP=Timestamp|CHAR=Chars(1)|VARCHAR=Var Chars(1)|LONGCHAR=Long Chars|LONG VARCHAR=Long Variable Chars|WCHAR=Multibyte(1)|VARWCHAR=Var Multibyte(1)|LONG VARWCHAR=Long Variable Multibyte|BINARY=Binary(1)|VARBINARY=Var Binary(1)|LONG VARBINARY=Var Binary(1)|TEXT=Text|LONGTEXT=Text|CURRENCY=Money|MONEY=Money|UNKNOWN=Undefined|UNIQUEIDENTIFIER=Serial"
    ElseIf Left(Previous, 6) = "Oracle" Then
        List = "SMALLINT=Short Integer|INT=Integer|INTEGER=Integer|NUMBER=Number(2)|NUMERIC=Number(2)|DECIMAL=Decimal(2)|FLOAT=Long Float|BINARY_FLOAT=Short Float|BINARY_DOUBLE=Long Float|REAL=Short Float|DOUBLE PRECISION=Long Float|CHAR=Chars(1)|NCHAR=Multibyte(1)|VARCHAR=Var Chars(1)|VARCHAR2=Var Chars(1)|NVARCHAR2=Var Multibyte(1)|CLOB=Long Variable Chars|NCLOB=Long Variable Multibyte|LONG=Long Chars|BLOB=Var Binary|RAW=Var Binary(1)|LONG RAW=Var Binary|DATE=Date Time|TIMESTAMP=Timestamp"
    ElseIf Left(Previous, 10) = "SQL Server" Then
        List = "BIT=Boolean|TINYINT=Byte|SMALLINT=Short Integer|INT=Integer|BIGINT=Long Integer|REAL=Short Float|FLOAT=Long Float|DECIMAL=Decimal(2)|NUMERIC=Number(2)|MONEY=Money|SMALLMONEY=Money|DATETIME=Date Time|DATETIME2=Date Time|SMALLDATETIME=Date Time|DATETIMEOFFSET=Date Time|DATE=Date|TIME=Time|TIMESTAMP=Timestamp|ROWVERSION=Timestamp|CHAR=Chars(1)|VARCHAR=Var Chars(1)|NCHAR=Multibyte(1)|NVARCHAR=Var Multibyte(1)|TEXT=Long Variable Chars|NTEXT=Long Variable Multibyte|BINARY=Binary(1)|VARBINARY=Var Binary(1)|IMAGE=Var Binary|UNIQUEIDENTIFIER=Serial"
    ElseIf Left(Previous, 5) = "MySQL" Then
        List = "BIT=Boolean|BOOL=Boolean|BOOLEAN=Boolean|TINYINT=Byte|SMALLINT=Short Integer|MEDIUMINT=Integer|INT=Integer|INTEGER=Integer|BIGINT=Long Integer|FLOAT=Short Float|DOUBLE=Long Float|DECIMAL=Decimal(2)|NUMERIC=Number(2)|DATETIME=Date Time|DATE=Date|TIME=Time|TIMESTAMP=Timestamp|CHAR=Chars(1)|VARCHAR=Var Chars(1)|TINYTEXT=Text|TEXT=Text|MEDIUMTEXT=Long Variable Chars|LONGTEXT=Long Variable Chars|BINARY=Binary(1)|VARBINARY=Var Binary(1)|BLOB=Var Binary|LONGBLOB=Var Binary"
    ElseIf Left(Previous, 10) = "PostgreSQL" Then
        List = "BOOLEAN=Boolean|BOOL=Boolean|SMALLINT=Short Integer|INTEGER=Integer|INT=Integer|BIGINT=Long Integer|REAL=Short Float|DOUBLE PRECISION=Long Float|DECIMAL=Decimal(2)|NUMERIC=Number(2)|MONEY=Money|SERIAL=Serial|BIGSERIAL=Serial|DATE=Date|TIME=Time|TIMESTAMP=Timestamp|CHAR=Chars(1)|CHARACTER=Chars(1)|VARCHAR=Var Chars(1)|CHARACTER VARYING=Var Chars(1)|TEXT=Text|BYTEA=Var Binary"
    ElseIf Left(Previous, 3) = "DB2" Then
        List = "SMALLINT=Short Integer|INTEGER=Integer|INT=Integer|BIGINT=Long Integer|REAL=Short Float|DOUBLE=Long Float|FLOAT=Long Float|DECIMAL=Decimal(2)|NUMERIC=Number(2)|DATE=Date|TIME=Time|TIMESTAMP=Timestamp|CHAR=Chars(1)|CHARACTER=Chars(1)|VARCHAR=Var Chars(1)|LONG VARCHAR=Long Variable Chars|CLOB=Long Variable Chars|GRAPHIC=Multibyte(1)|VARGRAPHIC=Var Multibyte(1)|DBCLOB=Long Variable Multibyte|BLOB=Var Binary"
    Else
        Document.Write "Fail - Unknown Previous Database"
        Exit Sub
    End If
    Document.Write LogicalMap(Name, P1, P2, List)
End Sub

' The logical type a list maps the name to, with the old parameters where
' it takes them ("(1)" the length, "(2)" precision and scale); "Text" for a
' name the list does not hold.
Function LogicalMap(Name, P1, P2, List)
    Dim Row, Parts, Target
    LogicalMap = "Text"
    For Each Row In Split(List, "|")
        Parts = Split(Row, "=")
        If Parts(0) = Name Then
            Target = Parts(1)
            If Right(Target, 3) = "(1)" Then
                LogicalMap = Left(Target, Len(Target) - 3)
                If P1 <> "" Then LogicalMap = LogicalMap & "(" & P1 & ")"
            ElseIf Right(Target, 3) = "(2)" Then
                LogicalMap = Left(Target, Len(Target) - 3)
                If P1 <> "" And P2 <> "" Then
                    LogicalMap = LogicalMap & "(" & P1 & "," & P2 & ")"
                ElseIf P1 <> "" Then
                    LogicalMap = LogicalMap & "(" & P1 & ")"
                End If
            Else
                LogicalMap = Target
            End If
            Exit Function
        End If
    Next
End Function
