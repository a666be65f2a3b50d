' Sequence, Alter Script: a rename keeps the sequence and its current value
' (RENAME); each other changed setting is one ALTER SEQUENCE. A new start
' value applies only to a sequence being created: the sequence in the
' database goes on from its current value, and the script says so.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Head, Clauses, Schema
    If OraChanged(Obj, "Name") Then
        Schema = GlobalNamespacePropText(Obj, "Schema")
        If Schema <> "" And GlobalNamespaceOption(Options, "Generate Schema Names") Then Document.Write "-- RENAME renames only the objects of the user who runs it: run it as " & CommentText(Schema) & vbCrLf
        Document.Write "RENAME " & OraIdent(OriginalObjectName(Obj), Options, Context) & " TO " & OraIdent(Obj.Name, Options, Context) & Delim(Options)
    End If
    If OraChanged(Obj, "Start With") Then Document.Write OraNotAltered("sequence " & Obj.Name & " keeps its current value; its new start value " & GlobalNamespacePropText(Obj, "Start With") & " applies only when it is created")
    Clauses = ""
    If OraChanged(Obj, "Increment By") Then
        If GlobalNamespacePropText(Obj, "Increment By") <> "" Then
            Clauses = OraClause(Clauses, "INCREMENT BY " & Obj.Property("Increment By").AsString)
        Else
            Clauses = OraClause(Clauses, "INCREMENT BY 1")
        End If
    End If
    If OraChanged(Obj, "Max Value") Then
        If GlobalNamespacePropText(Obj, "Max Value") <> "" Then
            Clauses = OraClause(Clauses, "MAXVALUE " & Obj.Property("Max Value").AsString)
        Else
            Clauses = OraClause(Clauses, "NOMAXVALUE")
        End If
    End If
    If OraChanged(Obj, "Min Value") Then
        If GlobalNamespacePropText(Obj, "Min Value") <> "" Then
            Clauses = OraClause(Clauses, "MINVALUE " & Obj.Property("Min Value").AsString)
        Else
            Clauses = OraClause(Clauses, "NOMINVALUE")
        End If
    End If
    If OraChanged(Obj, "Cycle Flag") Then Clauses = OraClause(Clauses, OraFlag(Obj, "Cycle Flag", "CYCLE", "NOCYCLE"))
    If OraChanged(Obj, "Cache Size") Then
        If GlobalNamespacePropText(Obj, "Cache Size") = "" Or GlobalNamespacePropText(Obj, "Cache Size") = "0" Then
            Clauses = OraClause(Clauses, "NOCACHE")
        Else
            Clauses = OraClause(Clauses, "CACHE " & Obj.Property("Cache Size").AsString)
        End If
    End If
    If OraChanged(Obj, "Order Flag") Then Clauses = OraClause(Clauses, OraFlag(Obj, "Order Flag", "ORDER", "NOORDER"))
    If Clauses <> "" Then Document.Write "ALTER SEQUENCE " & OraName(Obj, Options, Context) & Clauses & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
End Function

' Text and one more clause on a line of its own after a tab; an empty clause
' adds nothing.
Function OraClause(Text, Clause)
    OraClause = Text
    If Clause <> "" Then OraClause = Text & vbCrLf & vbTab & Clause
End Function

' A comment line that names a change the script does not carry out, for the
' run to report.
Function OraNotAltered(Reason)
    OraNotAltered = "-- NOT ALTERED: " & CommentText(Reason) & vbCrLf
End Function

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function
